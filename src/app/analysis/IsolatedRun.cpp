/*
 * Captures the calling thread's resources and screen size, and builds a silent headless run from
 * such settings.
 */
#include "app/analysis/IsolatedRun.h"

#include "platform/audio/Audio.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"

PlaySettings PlaySettings::current() {
    return {Resources::root().string(), Screen::width(), Screen::height()};
}

IsolatedRun::IsolatedRun(const PlaySettings& settings) {
    Audio::setSilent(true);
    Resources::setRoot(settings.resourceRoot);
    Screen::setHeadlessSize(settings.screenWidth, settings.screenHeight);
    KeyValueStore::open(":memory:");
    // The engine is built only after the settings above, so they are already in place when it
    // starts.
    engine_.emplace();
    SceneLoader::install();
}
