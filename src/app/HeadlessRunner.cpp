#include "app/HeadlessRunner.h"

#include <fstream>
#include <iostream>

#include "app/AutomationDriver.h"
#include "app/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/data/ObjectDump.h"
#include "platform/data/SceneLoader.h"
#include "platform/log/Log.h"

int HeadlessRunner::run(const Options& options) {
    Engine engine;
    GameSetup::apply(options);
    if (options.automate) {
        AutomationDriver driver(engine);
        driver.run(std::cin, std::cout);
        return 0;
    }
    std::string scene = GameSetup::firstScene(options);
    if (!SceneLoader::sceneExists(scene)) {
        std::cerr << "douse: no scene called \"" << scene << "\"\n";
        return 2;
    }
    SceneManager::loadScene(scene);
    engine.frame(Engine::HEADLESS_FRAME);
    engine.advance(options.seconds);
    if (!options.dump.empty()) {
        std::ofstream out(options.dump);
        out << dumpScene(SceneManager::activeScene()).dump(1) << '\n';
        if (!out) {
            Log::error("could not write " + options.dump);
            return 1;
        }
    }
    return 0;
}
