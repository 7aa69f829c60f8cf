/*
 * Each tap on the trigger starts its own delayed check, and a low balloon sets a flag that
 * isFail() only reads.
 */
#include "game/levelplay/detectors/FailDetector_catapult_5.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_catapult_5);

void FailDetector_catapult_5::start() {
    FailDetector::start();
    subscribeTaps([this](GameObject& obj) {
        if (&obj == trigger.get()) Routines::start(*this, checkBalloon());
    });
}

Routine FailDetector_catapult_5::checkBalloon() {
    co_await WaitSeconds{BALLOON_WAIT, Clock::Scaled};
    // The balloon may have been destroyed during the wait, so it is tested again before its
    // position is read.
    if (balloon && balloon->transform().position().y < minY) failed = true;
}
