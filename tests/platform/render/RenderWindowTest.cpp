#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/input/Input.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Screen.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"

// SDL's dummy video driver gives a real window object without a display, so the event mapping
// runs as it does on a desktop.
class RenderWindowTest : public EngineFixture {
protected:
    RenderWindowTest() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        window = Window::open({});
    }
    void TearDown() override {
        window.reset();
        EngineFixture::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    static void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<Window> window;
};

TEST_F(RenderWindowTest, MouseAndTouchesFeedInputOnceEach) {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->pumpEvents());
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);

    // The mouse is finger 0, in game pixels from the bottom left; its touch-emulated twin is ignored.
    mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_TOUCH_MOUSEID);
    ASSERT_TRUE(window->pumpEvents());
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(100, 900));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    mouse(SDL_MOUSEBUTTONUP, 100, 60);
    window->pumpEvents();
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Touches: the first finger down is the primary pointer, the next gets the next id.
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
    window->pumpEvents();
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(270, 720));
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    finger(SDL_FINGERMOTION, 78, 0.5f, 0.5f);
    window->pumpEvents();
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Moved);
}

TEST_F(RenderWindowTest, EscapeIsTheBackKeyAndQuitEndsThePump) {
    ASSERT_NE(window, nullptr);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    ASSERT_TRUE(window->pumpEvents());
    frame();
    EXPECT_TRUE(Input::backKeyDown());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->pumpEvents());
}

TEST_F(RenderWindowTest, LetterboxedPointsMapIntoTheGameArea) {
    ASSERT_NE(window, nullptr);
    // A wide window: the game area is the 9:16 band in the middle.
    SDL_SetWindowSize(window->sdl(), 1000, 960);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&resized);
    window->pumpEvents();
    EXPECT_EQ(RenderTarget::current()->viewport().x, 230);
    EXPECT_EQ(window->toScreen(230, 960), Vec2(0, 0));
    EXPECT_EQ(window->toScreen(500, 480), Vec2(270, 480));
}
