#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "app/GameSetup.h"
#include "app/RecorderExport.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/window/Window.h"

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
    if (std::string error = GameSetup::requestFirstScene(options); !error.empty()) {
        std::cerr << "douse: " << error << '\n';
        return 2;
    }

    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (window->pumpEvents()) {
        Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window, a breakpoint) must not become one huge physics catch-up.
        float delta = static_cast<float>(std::min((now - last) / frequency, 0.1));
        last = now;
        engine.frame(delta, true);
        window->present();
    }
    Audio::shutdown();
    return 0;
}
