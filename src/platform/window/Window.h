#pragma once
// The desktop front-end: a portrait window (540×960 points by default, resizable) showing the
// game letterboxed at 9:16 and drawn at the window's full pixel resolution, so high-DPI screens
// stay sharp. It feeds Input from the mouse (finger 0) and touches (a touch is never counted again
// through SDL's mouse emulation), turns Escape and the Android back key into the back key, and
// reports the quit request.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/RenderTarget.h"

struct SDL_Window;
union SDL_Event;

struct WindowOptions {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Douse";
};

class Window {
public:
    static constexpr float ASPECT = 9.f / 16.f;

    // Null (logged) when no window can be made, e.g. without a display.
    static std::unique_ptr<Window> open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles the pending events; false once the window has been asked to close. Needs an engine.
    bool pumpEvents();
    // Shows the frame drawn since the last present, unless it is the frame already shown or a slow
    // change that waits its turn (SdlRenderTarget::setClock). The window itself appears with its
    // first frame.
    void present();

    SDL_Window* sdl() const { return window_; }

    // The 9:16 area of a drawable of this size, centred (SDL pixel convention).
    static PixelRect letterbox(int drawableWidth, int drawableHeight);
    // A window point → a game screen point (pixels of the game area, origin bottom left, y up).
    Vec2 toScreen(float windowX, float windowY) const;

private:
    Window() = default;
    void updateViewport();
    void handle(const SDL_Event& e);
    int fingerFor(long long sdlFinger, bool allocate);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderTarget> target_;
    float pixelRatio_ = 1;  // drawable pixels per window point
    std::unordered_map<long long, int> fingers_;
    bool quit_ = false;
};
