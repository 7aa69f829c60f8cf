/*
 * Closes itself when the hint is taken and passes the request to the GameController found in
 * awake, if there was one.
 */
#include "game/hints/DialogHintGuide.h"

#include "game/levelplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"

REGISTER_COMPONENT(DialogHintGuide);

void DialogHintGuide::awake() {
    Dialog::awake();
    controller_ = GameObject::findObjectOfType<GameController>();
}

void DialogHintGuide::onHint() {
    Close();
    if (controller_) controller_->onHint();
}
