#pragma once
// Plays the game in the desktop window until it is closed.
#include "app/Options.h"

class WindowRunner {
public:
    // Returns the process exit code.
    static int run(const Options& options);
};
