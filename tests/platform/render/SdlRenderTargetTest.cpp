// A window's target sends a frame to the renderer only when it differs from the one on screen, so
// a screen at rest costs no drawing and no present, and of a changed frame draws again only where
// it changed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/render/RenderTarget.h"

namespace {
// A software renderer drawing into a surface: what reaches the renderer shows in its pixels.
class SdlRenderTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        target = std::make_unique<SdlRenderTarget>(renderer);
        target->setViewport({0, 0, 8, 8});
    }
    void TearDown() override {
        target.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A frame of one flat square over the left half, in `color`, moved right by `shift` pixels.
    bool draw(SDL_Color color, float shift = 0) {
        target->clear(Color::black());
        std::vector<SDL_Vertex> v = {{{shift, 0}, color, {0, 0}},
                                     {{4 + shift, 0}, color, {0, 0}},
                                     {{4 + shift, 8}, color, {0, 0}},
                                     {{shift, 8}, color, {0, 0}}};
        target->drawTriangles(nullptr, v, {0, 1, 2, 0, 2, 3}, nullptr);
        target->endFrame();
        return target->frameChanged();
    }
    Uint32 pixel(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * 8 + x]; }
    // Paints the surface over, so a frame that reached the renderer can be told from one that did not.
    void scribble() { SDL_FillRect(surface, nullptr, 0x12345678); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderTarget> target;
};

TEST_F(SdlRenderTargetTest, OnlyAChangedFrameReachesTheRenderer) {
    const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_TRUE(draw(red));
    const Uint32 shownRed = pixel(1, 1);

    scribble();
    EXPECT_FALSE(draw(red));
    EXPECT_EQ(pixel(1, 1), 0x12345678u);

    const struct {
        const char* change;
        SDL_Color color;
        float shift;
    } cases[] = {{"colour", blue, 0}, {"position", blue, 2}, {"back", red, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.change);
        scribble();
        EXPECT_TRUE(draw(c.color, c.shift));
        EXPECT_NE(pixel(5, 1), 0x12345678u);
    }
    EXPECT_EQ(pixel(1, 1), shownRed);

    // An uncovered or resized window has lost what it showed.
    scribble();
    target->invalidate();
    EXPECT_TRUE(draw(red));
    EXPECT_EQ(pixel(1, 1), shownRed);
}

// Flat rectangles (x, y, w, h in pixels), each its own batch, some cut by a clip.
struct Shape {
    float x, y, w, h;
    SDL_Color color;
    bool clipped = false;
};
void drawShapes(RenderTarget& target, Color background, const std::vector<Shape>& shapes) {
    target.clear(background);
    for (const Shape& s : shapes) {
        std::vector<SDL_Vertex> v = {{{s.x, s.y}, s.color, {0, 0}},
                                     {{s.x + s.w, s.y}, s.color, {0, 0}},
                                     {{s.x + s.w, s.y + s.h}, s.color, {0, 0}},
                                     {{s.x, s.y + s.h}, s.color, {0, 0}}};
        const SDL_Rect clip{2, 2, 9, 9};
        target.drawTriangles(nullptr, v, {0, 1, 2, 0, 2, 3}, s.clipped ? &clip : nullptr);
    }
    target.endFrame();
}

// A target on a software renderer drawing into a square surface of its own.
struct SoftwareScreen {
    explicit SoftwareScreen(int size)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          target(std::make_unique<SdlRenderTarget>(renderer)) {
        target->setViewport({0, 0, size, size});
    }
    ~SoftwareScreen() {
        target.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<SdlRenderTarget> target;
};

// Each frame of a sequence, drawn only where it differs from the one before, has the pixels of
// the same frame drawn whole.
TEST(SdlRenderTargetAreas, AFrameRedrawnWhereItChangedIsTheFrameDrawnWhole) {
    const int size = 16;
    SoftwareScreen partial(size), whole(size);
    ASSERT_NE(partial.renderer, nullptr) << SDL_GetError();

    const SDL_Color red{255, 0, 0, 255}, green{0, 200, 0, 128}, blue{0, 0, 255, 255},
        white{255, 255, 255, 90};
    const Color sky = Color::black(), night{0.1f, 0.1f, 0.3f, 1};
    const Shape wall{0, 0, 4, 16, red}, spark{6, 6, 2, 2, green}, drop{9, 1, 3, 3, white, true};
    const struct {
        const char* step;
        Color background;
        std::vector<Shape> shapes;
    } frames[] = {
        {"first", sky, {wall, spark, drop}},
        {"a shape moves", sky, {wall, {5.5f, 5, 2, 2, green}, drop}},
        {"two shapes far apart change",
         sky,
         {{0, 0, 4, 16, blue}, {5.5f, 5, 2, 2, green}, {9, 12, 3, 3, white, true}}},
        {"a shape comes between others", sky, {wall, {3, 3, 8, 2, blue}, spark, drop}},
        {"it goes again", sky, {wall, spark, drop}},
        {"one shape over another", sky, {wall, spark, {6.5f, 6.5f, 3, 3, white}}},
        {"nothing but the background", night, {}},
        {"all come back", sky, {wall, spark, drop}},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.step);
        drawShapes(*partial.target, f.background, f.shapes);
        whole.target->invalidate();
        drawShapes(*whole.target, f.background, f.shapes);
        const auto* a = static_cast<const Uint32*>(partial.surface->pixels);
        const auto* b = static_cast<const Uint32*>(whole.surface->pixels);
        for (int i = 0; i < size * size; ++i)
            ASSERT_EQ(a[i], b[i]) << "pixel (" << i % size << ", " << i / size << ")";
    }
}

// Told the time, the target shows a slow change (things drifting, small things appearing or
// changing) once its turn comes, and any other at once.
TEST(SdlRenderTargetPacing, SlowChangesWaitTheirTurnOthersShowAtOnce) {
    SoftwareScreen screen(64);  // a slow change covers at most 512 of its 4096 pixels
    ASSERT_NE(screen.renderer, nullptr) << SDL_GetError();
    SdlRenderTarget& target = *screen.target;
    const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const Shape dot{10, 10, 4, 4, red}, wall{0, 40, 64, 10, red};
    const struct {
        const char* change;
        std::vector<Shape> shapes;
        bool waits;
    } cases[] = {
        {"drifts a pixel", {{11, 10, 4, 4, red}, wall}, true},
        {"changes colour", {{10, 10, 4, 4, blue}, wall}, true},
        {"a small shape appears", {dot, {30, 10, 4, 4, blue}, wall}, true},
        {"jumps five pixels", {{15, 10, 4, 4, red}, wall}, false},
        {"a large shape appears", {dot, {10, 10, 30, 30, blue}, wall}, false},
    };
    double now = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        target.setClock(now += 1);
        drawShapes(target, Color::black(), {dot, wall});
        ASSERT_TRUE(target.frameChanged());

        target.setClock(now + SdlRenderTarget::SLOW_INTERVAL / 2);
        drawShapes(target, Color::black(), c.shapes);
        EXPECT_EQ(target.frameChanged(), !c.waits);
        if (!c.waits) continue;
        // Its turn (a frame of 60 a second later): the frame as it stands is shown, though it has
        // not changed since.
        target.setClock(now + SdlRenderTarget::SLOW_INTERVAL / 2 + 1.0 / 60);
        drawShapes(target, Color::black(), c.shapes);
        EXPECT_TRUE(target.frameChanged());
    }
}
}  // namespace
