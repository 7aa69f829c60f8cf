#include "game/levelplay/FailDetectorSwitch.h"

#include "game/levelplay/GameController.h"
#include "game/levelplay/props/ClickDismiss.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(FailDetectorSwitch);

void FailDetectorSwitch::start() {
    controller_ = GameObject::findObjectOfType<GameController>();
    ClickDismiss::subscribeInScene(*this, [this](GameObject&) { onItemClick(); });
}

void FailDetectorSwitch::onItemClick() {
    if (armed_) return;
    armed_ = true;
    Timers::after(*this, delay, Clock::Scaled, [this] {
        // A won or lost level keeps its detector off; only a burning fuse is watched.
        if (detector && controller_ && controller_->man && controller_->man->tweener.isActive())
            detector->setActive(true);
    });
}
