/*
 * Applies the command-line options to the game's global services and then asks for the first
 * scene.
 */
#include "app/GameSetup.h"

#include "game/progression/LevelManager.h"
#include "game/remote/PathHelper.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"

void GameSetup::apply(const Options& options) {
    // The data folder must be set before the log and the store are opened, because both paths
    // below are built from it.
    if (!options.dataDir.empty()) DataFolder::set(options.dataDir);
    if (!options.resources.empty()) Resources::setRoot(options.resources);
    if (!options.configServer.empty()) PathHelper::setServer(options.configServer);
    if (options.offline) Device::setNetworkReachable(false);
    Log::setFile(DataFolder::file("douse.log"));
    KeyValueStore::open(DataFolder::file("douse.db"));
    SceneLoader::install();
}

std::string GameSetup::requestFirstScene(const Options& options) {
    // A scene name wins over a level name when both are given.
    std::string scene = !options.scene.empty() ? options.scene : options.level;
    if (scene.empty()) scene = OPENING_SCENE;
    if (!SceneLoader::sceneExists(scene)) return "no scene called \"" + scene + "\"";
    loadScene(scene);
    return "";
}

void GameSetup::loadScene(const std::string& scene) {
    // A scene that is not in the catalogue leaves the current section and level as they were.
    if (auto level = LevelManager::findScene(scene)) {
        LevelManager::sectionIndex = level->first;
        LevelManager::levelIndex = level->second;
    }
    SceneManager::loadScene(scene);
}
