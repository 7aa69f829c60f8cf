/*
 * Judges a loss by rest and height together: with -4, a resting man fails at exactly -4 but not at
 * -3.9.
 */
#include "game/levelplay/detectors/FailDetectorFall.h"

#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_fall_10);
REGISTER_COMPONENT(FailDetector_fall_3);
REGISTER_COMPONENT(FailDetector_fall_4);
REGISTER_COMPONENT(FailDetector_fall_6);
REGISTER_COMPONENT(FailDetector_seesaw_7);

bool FailDetectorFall::isFail() {
    if (failHeight_ && linkHeight() > *failHeight_) return false;
    return manAtRest();
}
