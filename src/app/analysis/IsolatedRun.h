#pragma once
// A fresh process for one level run: values of this thread's own, set up as a headless run is, with
// the player's store replaced by one in memory. Worker threads play levels side by side in these.
#include <optional>

#include "app/analysis/PlanPlayer.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Screen.h"
#include "platform/store/KeyValueStore.h"

class IsolatedRun {
public:
    explicit IsolatedRun(const PlaySettings& settings) {
        Audio::setSilent(true);
        Resources::setRoot(settings.resourceRoot);
        Screen::setHeadlessSize(settings.screenWidth, settings.screenHeight);
        KeyValueStore::open(":memory:");
        engine_.emplace();
        SceneLoader::install();
    }
    Engine& engine() { return *engine_; }

private:
    ProcessValues::ThreadSet values_;
    std::optional<Engine> engine_;  // made once the values are in place, gone before they go
};
