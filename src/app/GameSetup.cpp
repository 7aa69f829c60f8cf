#include "app/GameSetup.h"

#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"

void GameSetup::apply(const Options& options) {
    if (!options.dataDir.empty()) DataFolder::set(options.dataDir);
    if (!options.resources.empty()) Resources::setRoot(options.resources);
    Log::setFile(DataFolder::file("douse.log"));
    KeyValueStore::open(DataFolder::file("douse.db"));
    SceneLoader::install();
}

std::string GameSetup::firstScene(const Options& options) {
    if (!options.scene.empty()) return options.scene;
    if (!options.level.empty()) return options.level;
    return "Start";
}
