/*
 * Needs both conditions: a lost ball alone changes nothing while the man is still moving.
 */
#include "game/levelplay/detectors/FailDetector_sliderA8.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_sliderA8);

bool FailDetector_sliderA8::isFail() {
    return ball->transform().position().y <= BALL_LOST_HEIGHT && manAtRest();
}
