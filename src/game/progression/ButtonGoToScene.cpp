/*
 * Sends a click and an accepted back key the same way, through OnClick to the covered load of the
 * scene.
 */
#include "game/progression/ButtonGoToScene.h"

#include "game/progression/SceneAnimCoverManager.h"
#include "game/ui/DialogController.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(ButtonGoToScene);

void ButtonGoToScene::OnClick() { SceneAnimCoverManager::loadCovered(scene); }

void ButtonGoToScene::update() {
    if (acceptKeyBack && DialogController::backKeyForScreen()) OnClick();
}
