#pragma once
// Runs the game without a window or sound device.
#include "app/Options.h"

class HeadlessRunner {
public:
    // Returns the process exit code.
    static int run(const Options& options);
};
