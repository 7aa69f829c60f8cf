#include "app/HeadlessRunner.h"

#include <fstream>
#include <iostream>

#include "app/AutomationDriver.h"
#include "app/FirstFrameClock.h"
#include "app/GameSetup.h"
#include "app/HintPlayback.h"
#include "app/RecordingTools.h"
#include "app/analysis/AnalyzeCommand.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/data/ObjectDump.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"
#include "platform/window/HeadlessCanvas.h"

namespace {
// The game from its start as fast as frames can be made, until the first frame of the scene is drawn.
int runUntilScene(Engine& engine, const Options& options) {
    constexpr double GIVE_UP_SECONDS = 60;
    HeadlessCanvas canvas(options.windowWidth, options.windowHeight);
    for (double t = 0; t < GIVE_UP_SECONDS; t += Engine::HEADLESS_FRAME) {
        engine.frame(Engine::HEADLESS_FRAME);
        if (SceneManager::activeSceneName() != options.untilScene) continue;
        canvas.render();
        FirstFrameClock::drawn(options.untilScene);
        if (!options.screenshot.empty() && !canvas.savePng(options.screenshot)) return 1;
        return 0;
    }
    std::cerr << "douse: \"" << options.untilScene << "\" was not reached in " << GIVE_UP_SECONDS
              << " s of game time\n";
    return 1;
}
}  // namespace

int HeadlessRunner::run(const Options& options) {
    Audio::setSilent(true);
    Screen::setHeadlessSize(options.windowWidth, options.windowHeight);
    Engine engine;
    GameSetup::apply(options);
    if (options.automate) {
        AutomationDriver driver(engine);
        driver.run(std::cin, std::cout);
        return 0;
    }
    // The recording tools replay a level on a store of their own: the player's progress is not
    // theirs to change, and the player's state (a daily reward due) must not open dialogs there.
    if (!options.makeRecording.empty() || options.playRecording) KeyValueStore::open(":memory:");
    if (!options.makeRecording.empty()) return runRecordingTool(options.makeRecording, options);
    if (options.playRecording) return playRecording(options);
    if (options.playHint) return playHint(options);
    if (!options.analyze.empty()) return AnalyzeCommand::run(options);

    if (std::string error = GameSetup::requestFirstScene(options); !error.empty()) {
        std::cerr << "douse: " << error << '\n';
        return 2;
    }
    if (!options.untilScene.empty()) return runUntilScene(engine, options);
    engine.frame(Engine::HEADLESS_FRAME);
    engine.advance(options.seconds);
    int status = 0;
    if (!options.screenshot.empty() &&
        !saveScreenshot(options.screenshot, options.windowWidth, options.windowHeight))
        status = 1;
    if (!options.dump.empty()) {
        std::ofstream out(options.dump);
        out << dumpScene(SceneManager::activeScene()).dump(1) << '\n';
        if (!out) {
            Log::error("could not write " + options.dump);
            status = 1;
        }
    }
    return status;
}
