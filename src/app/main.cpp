/*
 * Parses the command line, answers help or version requests, and otherwise hands over to the
 * headless or window runner, whose result becomes the exit code.
 */
#include <iostream>

#include "app/FirstFrameClock.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/WindowRunner.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"

int main(int argc, char** argv) {
    FirstFrameClock::start();
    Options options;
    // Exit code 2 marks a bad command line, distinct from 1 for a load failure below.
    if (auto error = Options::parse(argc, argv, options)) {
        std::cerr << "douse: " << *error << '\n' << Options::usage();
        return 2;
    }
    if (options.help) {
        std::cout << Options::usage();
        return 0;
    }
    if (options.version) {
        std::cout << Device::appVersion() << '\n';
        return 0;
    }
    try {
        if (options.headless) return HeadlessRunner::run(options);
        return WindowRunner::run(options);
    } catch (const LoadError& e) {
        std::cerr << "douse: " << e.what() << '\n';
        return 1;
    }
}
