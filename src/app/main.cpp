#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "platform/data/SceneLoader.h"

int main(int argc, char** argv) {
    Options options;
    if (auto error = Options::parse(argc, argv, options)) {
        std::cerr << "douse: " << *error << '\n' << Options::usage();
        return 2;
    }
    try {
        if (options.headless) return HeadlessRunner::run(options);
        std::cerr << "douse: the window is not built yet; use --headless\n";
        return 2;
    } catch (const LoadError& e) {
        std::cerr << "douse: " << e.what() << '\n';
        return 1;
    }
}
