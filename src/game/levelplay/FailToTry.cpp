/*
 * Runs one countdown per overlay, started by the first enable and ended by the controller's
 * onReset.
 */
#include "game/levelplay/FailToTry.h"

#include "game/levelplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailToTry);

void FailToTry::awake() { controller_ = GameObject::findObjectOfType<GameController>(); }

void FailToTry::onEnable() {
    // A later enable returns here, so hiding and showing the overlay does not start a second
    // countdown.
    if (counted_) return;
    counted_ = true;
    Routines::start(*this, countdown());
}

Routine FailToTry::countdown() {
    for (const char* digit : {"3", "2", "1"}) {
        if (txt) txt->text = digit;
        co_await WaitSeconds{1, Clock::Scaled};
    }
    if (controller_) controller_->onReset();
}
