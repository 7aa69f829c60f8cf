/*
 * Starts a timer on the scaled clock in start; when it fires, goLoading changes the scene.
 */
#include "game/progression/Splash.h"

#include "platform/core/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(Splash);

void Splash::start() {
    Timers::invoke(*this, "goLoading", GO_LOADING_DELAY, Clock::Scaled, [this] { goLoading(); });
}

void Splash::goLoading() { SceneManager::loadScene(LOADING_SCENE); }
