#pragma once
// What every way of running the game does first: where the data lives, the log file, the store,
// the scene loader; then the first scene.
#include <string>

#include "app/Options.h"

class GameSetup {
public:
    // Call with an engine alive.
    static void apply(const Options& options);
    // The build's first scene: the opening picture, which leads to the loading screen.
    static constexpr const char* OPENING_SCENE = "Opening";

    // Asks for the first scene: the one named by --scene or --level, otherwise the opening scene.
    // Returns an error message when the named scene does not exist.
    static std::string requestFirstScene(const Options& options);
    // Asks for a scene by name; a catalogued level also becomes the current level, so its result
    // is recorded for it and "next" follows on from it.
    static void loadScene(const std::string& scene);
};
