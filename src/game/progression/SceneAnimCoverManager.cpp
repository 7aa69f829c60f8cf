/*
 * Changes scenes behind an animated cover. A request starts the closing clip and remembers the
 * scene's name; the clip's end loads that scene, and its loaded notification opens the cover and
 * lets the next request in. Callers use loadCovered, which works with or without a live cover.
 */
#include "game/progression/SceneAnimCoverManager.h"

#include "platform/core/SceneManager.h"
#include "platform/core/ServiceSlot.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"

REGISTER_COMPONENT(SceneAnimCoverManager);

namespace {
ServiceSlot<SceneAnimCoverManager> live;
}  // namespace

SceneAnimCoverManager* SceneAnimCoverManager::Instance() { return live.get(); }

void SceneAnimCoverManager::awake() {
    live.set(*this);
    SceneManager::sceneLoaded().add(*this, [this](const std::string& name) { onSceneLoaded(name); });
}

void SceneAnimCoverManager::loadScene(const std::string& name) {
    if (isAnimating) return;
    isAnimating = true;
    coverAnim->setTrigger("start");
    sceneName = name;
}

void SceneAnimCoverManager::loadCovered(const std::string& name) {
    if (SceneAnimCoverManager* cover = Instance())
        cover->loadScene(name);
    else
        SceneManager::loadScene(name);
}

bool SceneAnimCoverManager::isCovering() const {
    return isAnimating || (coverAnim && !coverAnim->isName(OPEN_STATE));
}

void SceneAnimCoverManager::onFadeOutEnd() { load(true); }

void SceneAnimCoverManager::fadeIn() { load(false); }

void SceneAnimCoverManager::load(bool runBeforeLoad) {
    if (runBeforeLoad) actionBeforeLoadScene.raise();
    // A paused scene or an open dialog left the clock stopped; the next scene starts running.
    Time::setTimeScale(1);
    SceneManager::loadScene(sceneName);
}

void SceneAnimCoverManager::onSceneLoaded(const std::string& name) {
    // Only the scene asked for opens the cover and ends the change; a notification for another one
    // leaves isAnimating as it is.
    if (name != sceneName) return;
    coverAnim->setTrigger("end");
    isAnimating = false;
}
