#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "app/FirstFrameClock.h"
#include "app/GameSetup.h"
#include "app/RecorderExport.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/window/Window.h"

namespace {
// Without a target frame rate of the game's own the window still never runs unpaced: a display
// without vsync (a virtual one, a remote session) would otherwise get frames as fast as a core
// can make them.
constexpr int DEFAULT_FRAME_RATE = 60;
}  // namespace

int WindowRunner::run(const Options& options) {
    Engine engine;
    GameSetup::apply(options);
    RecorderExport::install();
    WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.fullscreen = options.fullscreen;
    auto window = Window::open(windowOptions);
    if (!window) {
        std::cerr << "douse: no window could be opened (is there a display?); try --headless\n";
        return 1;
    }
    FirstFrameClock::windowOpen(options.untilScene);
    if (std::string error = GameSetup::requestFirstScene(options); !error.empty()) {
        std::cerr << "douse: " << error << '\n';
        return 2;
    }

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 deadline = last;
    while (window->pumpEvents() && !engine.quitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a breakpoint) must not become one huge physics catch-up.
        float delta = static_cast<float>(std::min((now - last) / frequency, 0.1));
        last = now;
        engine.frame(delta, true);
        window->present();
        if (FirstFrameClock::drawn(options.untilScene)) break;

        const int rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : DEFAULT_FRAME_RATE;
        const auto period = static_cast<Uint64>(frequency / rate);
        deadline += period;
        now = SDL_GetPerformanceCounter();
        // A frame that ran long starts a new rhythm instead of rushing to catch up.
        if (deadline + period < now) deadline = now;
        if (deadline > now) SDL_Delay(static_cast<Uint32>((deadline - now) * 1000 / frequency));
    }
    Audio::shutdown();
    return 0;
}
