#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/window/HeadlessCanvas.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"

namespace {
struct Rgb {
    int r, g, b;
};
Rgb rgb(unsigned p) { return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)}; }
bool near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}
::testing::AssertionResult pixelIs(const HeadlessCanvas& c, int x, int y, Rgb want) {
    Rgb got = rgb(c.pixel(x, y));
    if (near(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << "," << got.b << ", want "
           << want.r << "," << want.g << "," << want.b;
}
constexpr Rgb RED{255, 0, 0}, GREEN{0, 192, 0}, CAMERA_BG{0x20, 0x28, 0x30}, CANVAS_BG{0x30, 0x48, 0x60},
    ORANGE{255, 128, 0}, BLUE{0, 0, 255}, WHITE{255, 255, 255}, YELLOW{255, 255, 0};
}  // namespace

class RenderTest : public EngineFixture {
protected:
    RenderTest() {
        Resources::setRoot(std::string(DOUSE_TEST_FIXTURES) + "/render");
        SceneLoader::install();
    }
    void loadShowcase() {
        SceneManager::loadScene("Showcase");
        frame();
    }
};

// The fixture scene at 540×960 (100 pixels per world unit, canvas scale 0.5) and at twice that:
// the same picture, only sharper.
TEST_F(RenderTest, FixtureSceneDrawsSpritesImagesAndTextWhereTheyStand) {
    loadShowcase();
    for (int k : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(k));
        HeadlessCanvas c(540 * k, 960 * k);
        c.render();
        auto at = [&](int x, int y, Rgb want) { return pixelIs(c, x * k, y * k, want); };
        // Sprites: world (x, y) sits at pixel (270 + 100x, 480 - 100y).
        EXPECT_TRUE(at(120, 230, RED));        // Red at (-1.5, 2.5)
        EXPECT_TRUE(at(385, 230, GREEN));      // Ring's outer band at (1.5, 2.5)
        EXPECT_TRUE(at(175, 185, CANVAS_BG));  // just right of Red's edge: the background canvas
        // Sorting: Front (order 5) covers Behind (order 2) where they overlap.
        EXPECT_TRUE(at(310, 230, RED));
        EXPECT_TRUE(at(345, 230, GREEN));
        // Arrow: 200×100 px at 200 px/unit is 1×0.5 units, scaled 2: 2×1 units; flipped, so the
        // white half is on the left.
        EXPECT_TRUE(at(220, 380, WHITE));
        EXPECT_TRUE(at(320, 380, BLUE));
        // Tiled floor: 4.25 units of 0.5-unit bricks; a brick's border and its face.
        EXPECT_TRUE(at(270 - 212 + 25, 495, {0xe0, 0xc0, 0x40}));
        EXPECT_TRUE(at(270 - 212 + 1, 495, {0x60, 0x40, 0x20}));
        EXPECT_TRUE(at(270 + 212 + 3, 495, CAMERA_BG));  // past its end
        // The lower half of the screen shows the camera background (the canvas covers the top half).
        EXPECT_TRUE(at(10, 550, CAMERA_BG));
        // Water: white tinted by the material (0.2, 0.5, 1, alpha 0.9) over the camera background.
        Rgb water = rgb(c.pixel(270 * k, 740 * k));
        EXPECT_LT(water.r, 80);
        EXPECT_GT(water.b, 200);
        // The bar: 800×100 canvas units at the bottom, filled to half from the left.
        EXPECT_TRUE(at(150, 835, ORANGE));
        EXPECT_TRUE(at(260, 835, ORANGE));
        EXPECT_TRUE(at(400, 835, CAMERA_BG));
        // The dial: a quarter swept clockwise from the top (upper-right quadrant only).
        EXPECT_TRUE(at(100 + 25, 610 - 25, YELLOW));
        EXPECT_TRUE(at(100 - 25, 610 - 25, CAMERA_BG));
        EXPECT_TRUE(at(100 + 25, 610 + 25, CAMERA_BG));
        // The label, centred on (270, 630): light pixels in its middle, none far outside it.
        int lit = 0;
        for (int y = 600; y < 660; ++y)
            for (int x = 150; x < 400; ++x) lit += rgb(c.pixel(x * k, y * k)).g > 200;
        EXPECT_GT(lit, 200 * k * k / 4);
    }
}

// A tiled side shows whole tiles, stretched to fit, whatever size a level gives it: 1.2 units of
// 0.5-unit bricks are two wide bricks, 0.7 units one tall brick, each ending on its border.
TEST_F(RenderTest, TiledSpritesEndOnWholeTiles) {
    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->orthographicSize = 4.8f;
    struct Case {
        Vec2 at, size;
        int x, y;  // the pixel just inside the far end
        int faceX, faceY;
    };
    const Case cases[] = {
        {{0, 0}, {1.2f, 0.5f}, 329, 480, 300, 480},  // wide: right end
        {{0, 2}, {0.5f, 0.7f}, 270, 246, 270, 260},  // tall: top end
    };
    for (const Case& c : cases) {
        auto* o = GameObject::create("tiles");
        o->transform().setPosition(c.at);
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = Sprite::load("Sprites/brick");
        r->drawMode = SpriteDrawMode::Tiled;
        r->size = c.size;
    }
    EXPECT_EQ(SpriteRenderer::wholeTiles(1.2f, 0.5f), 2);
    EXPECT_EQ(SpriteRenderer::wholeTiles(0.7f, 0.5f), 1);
    EXPECT_EQ(SpriteRenderer::wholeTiles(0.1f, 0.5f), 1);
    HeadlessCanvas canvas(540, 960);
    canvas.render();
    for (const Case& c : cases) {
        EXPECT_TRUE(pixelIs(canvas, c.x, c.y, {0x60, 0x40, 0x20})) << "ends on a border";
        EXPECT_TRUE(pixelIs(canvas, c.faceX, c.faceY, {0xe0, 0xc0, 0x40})) << "a brick's face";
    }
}

TEST_F(RenderTest, ScreenshotsOfTheFixtureScene) {
    loadShowcase();
    auto dir = std::filesystem::path(DOUSE_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        auto file = dir / ("showcase-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        std::filesystem::remove(file);
        ASSERT_TRUE(saveScreenshot(file.string(), w, h));
        EXPECT_GT(std::filesystem::file_size(file), 1000u);
    }
    // A screenshot leaves no render target behind.
    EXPECT_EQ(RenderTarget::current(), nullptr);
    EXPECT_EQ(Screen::width(), 540);
}

TEST_F(RenderTest, CameraConvertsBetweenScreenWorldAndViewport) {
    auto* o = GameObject::create("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition({2, 1});
    auto* cam = o->addComponent<Camera>();
    cam->orthographicSize = 4.8f;
    ASSERT_EQ(Camera::main(), cam);
    // 540×960 headless: 100 pixels per unit, the camera's position at the centre.
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100.f);
    EXPECT_EQ(cam->worldToScreenPoint({2, 1}), Vec2(270, 480));
    EXPECT_EQ(cam->worldToScreenPoint({3, 0}), Vec2(370, 380));
    Vec2 back = cam->screenToWorldPoint({0, 960});
    EXPECT_NEAR(back.x, 2 - 2.7f, 1e-4f);
    EXPECT_NEAR(back.y, 1 + 4.8f, 1e-4f);
    EXPECT_EQ(cam->worldToViewportPoint({2, 1}), Vec2(0.5f, 0.5f));
    Vec2 corner = cam->viewportToWorldPoint({1, 0});
    EXPECT_NEAR(corner.x, 4.7f, 1e-4f);
    EXPECT_NEAR(corner.y, -3.8f, 1e-4f);
    // A bigger screen shows the same world at more pixels per unit.
    Screen::setHeadlessSize(1080, 1920);
    EXPECT_EQ(cam->worldToScreenPoint({3, 0}), Vec2(740, 760));
    // An untagged camera serves when none is tagged.
    o->setTag("Untagged");
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(RenderTest, SpritesResolveByPathWithTheirWorldSize) {
    const Sprite* red = Sprite::load("Sprites/red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->size(), Vec2(1, 1));
    EXPECT_EQ(Sprite::load("Sprites/red"), red);  // cached
    const Sprite* arrow = Sprite::load("Sprites/arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->size(), Vec2(1, 0.5f));  // the file's own pixels per unit
    EXPECT_EQ(Sprite::load("Sprites/none"), nullptr);
    EXPECT_EQ(Sprite::load("../render/Sprites/red"), nullptr);  // never outside the data root
    // Rasterised for the display scale, at the art's size times the scale.
    Screen::setDisplayScale(2);
    EXPECT_EQ(red->bitmap().width(), 200);
    Screen::setDisplayScale(1);
    EXPECT_EQ(red->bitmap().width(), 100);
}

TEST_F(RenderTest, WindowLetterboxesAtNineBySixteen) {
    auto same = [](PixelRect a, PixelRect b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    EXPECT_TRUE(same(Window::letterbox(540, 960), {0, 0, 540, 960}));
    EXPECT_TRUE(same(Window::letterbox(1920, 1080), {656, 0, 608, 1080}));   // wide: bars left and right
    EXPECT_TRUE(same(Window::letterbox(1080, 2400), {0, 240, 1080, 1920}));  // tall: bars above and below
}

// A dialog fading in: the group's alpha reaches every image under it; the override sprite and the
// native size follow the shown art.
TEST_F(RenderTest, CanvasGroupsFadeTheirTreeAndImagesShowTheirOverrideSprite) {
    auto* ui = GameObject::create("UI");
    ui->addComponent<Canvas>();
    auto* dialog = GameObject::create("dialog", ui);
    dialog->addComponent<RectTransform>()->sizeDelta = {1080, 1920};
    auto* group = dialog->addComponent<CanvasGroup>();
    auto* panel = GameObject::create("panel", dialog);
    panel->addComponent<RectTransform>();
    auto* image = panel->addComponent<Image>();
    image->sprite = Sprite::load("Sprites/red");
    image->overrideSprite = Sprite::load("Sprites/arrow");
    image->setNativeSize();
    EXPECT_EQ(panel->getComponent<RectTransform>()->rect().size(), Vec2(200, 100));
    image->overrideSprite = nullptr;
    image->setNativeSize();
    EXPECT_EQ(panel->getComponent<RectTransform>()->rect().size(), Vec2(100, 100));

    HeadlessCanvas c(540, 960);
    c.render();
    EXPECT_TRUE(pixelIs(c, 270, 480, RED));  // 100 canvas units: 50 pixels around the centre
    group->alpha = 0.5f;
    c.render();
    EXPECT_TRUE(pixelIs(c, 270, 480, {128, 0, 0}));  // half red over the black of no camera
    group->alpha = 0;
    c.render();
    EXPECT_TRUE(pixelIs(c, 270, 480, {0, 0, 0}));
}
