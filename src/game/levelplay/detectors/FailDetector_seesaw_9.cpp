/*
 * Narrows the general rule with a circle; a head exactly `radio` away from the center is not lost.
 */
#include "game/levelplay/detectors/FailDetector_seesaw_9.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_seesaw_9);

bool FailDetector_seesaw_9::isFail() {
    return FailDetector::isFail() && Vec2::distance(headObject().transform().position(), center) > radio;
}
