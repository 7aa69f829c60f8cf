// A window's target sends a frame to the renderer only when it differs from the one on screen, so
// a screen at rest costs no drawing and no present.
#include <gtest/gtest.h>

#include <SDL.h>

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
}  // namespace
