/*
 * Opens an SDL window with a renderer, turns its events into Input calls and shows finished
 * frames. Resizing recomputes the pixel ratio and the letterboxed viewport, which toScreen() uses
 * to place pointers and present() to paint the bars. In each frame pumpEvents() comes before the
 * drawing, since it makes the target current and sets its clock, and present() comes after it.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    // Touches arrive as touches; the mouse stays a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Hidden until its first frame is on it: a window opened at once would show black while the
    // first scene loads and its art is drawn.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Owned from here on, so that each early return below destroys whatever has been made so far;
    // the destructor tests both handles for null.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        Log::error(std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
    // Without an accelerated renderer the software one serves, and then the vsync option is not
    // applied.
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        Log::error(std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    w->target_ = std::make_unique<SdlRenderTarget>(w->renderer_);
    w->target_->makeCurrent();
    w->updateViewport();
    // present() blackens the bars only after showing a frame, so the first frame needs this clear.
    // SDL clears the whole output here, whatever the viewport.
    SDL_SetRenderDrawColor(w->renderer_, 0, 0, 0, 255);
    SDL_RenderClear(w->renderer_);
    return w;
}

Window::~Window() {
    // The order matters: the target works through the renderer, and the renderer belongs to the
    // window.
    target_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// A wide drawable keeps its height: 1920×1080 gives a width of 607.5, rounded to 608, at x = 656.
// A narrow one keeps its width: 1000×2000 gives a height of 1778 at y = 111. The min keeps
// rounding from making the area taller than the drawable.
PixelRect Window::letterbox(int dw, int dh) {
    if (dw <= 0 || dh <= 0) return {0, 0, 0, 0};
    if (float(dw) / float(dh) > ASPECT) {
        int w = int(std::lround(dh * ASPECT));
        return {(dw - w) / 2, 0, w, dh};
    }
    int h = std::min(dh, int(std::lround(dw / ASPECT)));
    return {0, (dh - h) / 2, dw, h};
}

void Window::updateViewport() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    // SDL reports the window in points and the output in pixels: 540 points over 1080 pixels give
    // 2. A window of zero width falls back to 1 instead of dividing by zero.
    pixelRatio_ = ww > 0 ? float(dw) / float(ww) : 1.f;
    target_->setViewport(letterbox(dw, dh));
}

// With a ratio of 2 and a viewport of 1080×1920 at the origin, window point (270, 240) becomes
// (540, 1920 - 480) = (540, 1440). Nothing is clamped: a point in the bars gives a coordinate
// outside the game area.
Vec2 Window::toScreen(float windowX, float windowY) const {
    const PixelRect& v = target_->viewport();
    return {windowX * pixelRatio_ - v.x, v.h - (windowY * pixelRatio_ - v.y)};
}

// Maps SDL's arbitrary finger ids to small numbers, taking the lowest one not in use: with 0 and 2
// held, a new finger gets 1. A finger already known keeps its number. Without allocate an unknown
// finger gives -1 and is not recorded.
int Window::fingerFor(long long sdlFinger, bool allocate) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The first finger down is the primary pointer, like the mouse.
    int id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, used] : fingers_) taken = taken || used == id;
        if (!taken) break;
    }
    fingers_[sdlFinger] = id;
    return id;
}

bool Window::pumpEvents() {
    target_->makeCurrent();
    target_->setClock(double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()));
    if (!Engine::get().findSystem<Renderer>()) Engine::get().system<Renderer>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !quit_;
}

void Window::handle(const SDL_Event& e) {
    // SDL gives touches as fractions of the window, so they are scaled to window points before
    // toScreen() applies the pixel ratio.
    auto touchPoint = [&](float nx, float ny) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        return toScreen(nx * ww, ny * wh);
    };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // The viewport is updated before the invalidation. Both events may leave the window's
            // old picture unusable, and present() would otherwise skip a frame that equals the
            // last one.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateViewport();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                target_->invalidate();
            break;
        case SDL_KEYDOWN:
            // Key repeats are dropped, so holding the key down goes back once.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                Input::pressBack();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::pointerDown(0, toScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::pointerUp(0, toScreen(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Mouse motion is passed on with no button held too.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::pointerMove(0, toScreen(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            // With a flipped wheel SDL reports the opposite sign, so a y of -1 becomes 1 here.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Input::scrollWheel(Vec2{float(e.wheel.x), float(e.wheel.y)} * flip);
            break;
        }
        case SDL_FINGERDOWN:
            Input::pointerDown(fingerFor(e.tfinger.fingerId, true), touchPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            // Motion from a finger whose press was not seen is dropped, as is its release below.
            if (int id = fingerFor(e.tfinger.fingerId, false); id >= 0)
                Input::pointerMove(id, touchPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (int id = fingerFor(e.tfinger.fingerId, false); id >= 0) {
                Input::pointerUp(id, touchPoint(e.tfinger.x, e.tfinger.y));
                // Erased after the release has gone out under its number, which the next finger
                // down may then take.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        default:
            break;
    }
}

void Window::present() {
    // A frame like the last one shown is already on the screen.
    if (!target_->frameChanged()) return;
    SDL_RenderPresent(renderer_);
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) {
        SDL_ShowWindow(window_);
        // Presented again once mapped, whether or not the system reports the window uncovered.
        target_->invalidate();
    }
    // The bars around the game area start black every frame; the game area itself is drawn whole.
    SDL_RenderSetViewport(renderer_, nullptr);
    // A clip left over from the frame's drawing would cut the bars off. They are painted after the
    // present and so belong to the next frame, as SDL does not promise to keep the back buffer's
    // contents.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PixelRect& v = target_->viewport();
    // Top, bottom, left, right. For a 1920×1080 output with the game 608 wide at x = 656, the
    // first two have no height and are skipped, and the sides are 656 wide each.
    const SDL_Rect bars[] = {{0, 0, width, v.y},
                             {0, v.y + v.h, width, height - v.y - v.h},
                             {0, v.y, v.x, v.h},
                             {v.x + v.w, v.y, width - v.x - v.w, v.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
}
