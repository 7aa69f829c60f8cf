#pragma once
// What every way of running the game does first: where the data lives, the log file, the store,
// the scene loader.
#include "app/Options.h"

class GameSetup {
public:
    // Call with an engine alive.
    static void apply(const Options& options);
    // The scene a new run starts in, unless --scene says otherwise.
    static std::string firstScene(const Options& options);
};
