/*
 * Keeps the active scene, the persistent scene and their listeners in one per-thread-set state,
 * and swaps the active scene on request. A request only stores a name; performPendingLoad later
 * tears down the old scene, builds the new one and raises the signals around that work.
 */
#include "platform/core/SceneManager.h"

#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/ProcessValues.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace {
struct SceneState {
    std::unique_ptr<Scene> active = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::optional<std::string> pending;
    Signal<const std::string&> loaded;
    Signal<const std::string&> unloading;
    SceneManager::Builder builder;
};

ProcessState<SceneState> scenes;

SceneState& state() { return scenes.get(); }

void destroyAll(Scene& scene) {
    // The index loop relies on destroy leaving the root list as it is until the flush that
    // follows.
    for (std::size_t i = 0; i < scene.rootCount(); ++i) GameObject::destroy(scene.root(i));
    Engine::get().flushDestroyed();
}
}  // namespace

void resetScenes() {
    // The builder is carried over the reset, while both scenes, the listeners and a pending name
    // are replaced by fresh ones.
    auto builder = std::move(state().builder);
    state() = SceneState{};
    state().builder = std::move(builder);
}

void shutdownScenes() {
    destroyAll(*state().active);
    destroyAll(*state().persistent);
    state().loaded.clear();
    state().unloading.clear();
    state().pending.reset();
}

void SceneManager::loadScene(std::string name) { state().pending = std::move(name); }

bool SceneManager::isLoadPending() { return state().pending.has_value(); }

const std::string& SceneManager::activeSceneName() { return state().active->name(); }

Scene& SceneManager::activeScene() { return *state().active; }

Scene& SceneManager::persistentScene() { return *state().persistent; }

// Scenes hold only roots, so the whole tree moves: for A/B/C, passing C moves A.
void SceneManager::dontDestroyOnLoad(GameObject* object) {
    while (object->parent()) object = object->parent();
    Scene* from = object->scene();
    if (!from || from == state().persistent.get()) return;
    if (auto owned = from->release(object)) state().persistent->adopt(std::move(owned));
}

Signal<const std::string&>& SceneManager::sceneLoaded() { return state().loaded; }

Signal<const std::string&>& SceneManager::sceneUnloading() { return state().unloading; }

void SceneManager::setBuilder(Builder builder) { state().builder = std::move(builder); }

void SceneManager::performPendingLoad() {
    auto& s = state();
    if (!s.pending) return;
    std::string name = std::move(*s.pending);
    // A moved-from optional still holds a value, so it is reset here; clearing it before the
    // callbacks also lets a listener or the builder ask for another load, which stays pending for
    // the next call.
    s.pending.reset();
    s.unloading.raise(s.active->name());
    destroyAll(*s.active);
    Engine& engine = Engine::get();
    engine.sceneCleared();
    s.active = std::make_unique<Scene>(name);
    Time::markLevelLoaded();
    engine.beginBatch();
    try {
        if (s.builder) s.builder(*s.active, name);
    } catch (...) {
        // The batch is closed on failure too; sceneLoaded is then not raised, and the new scene
        // stays active with whatever was built.
        engine.endBatch();
        throw;
    }
    engine.endBatch();
    Log::info("scene loaded: " + name);
    s.loaded.raise(name);
}
