/*
 * Decides from the boxes and the trigger; the man's position plays no part.
 */
#include "game/levelplay/detectors/FailDetector_shower_2.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_shower_2);

bool FailDetector_shower_2::isFail() {
    if (clickableCount > 0) return false;
    if (!isInScreen(box1->position()) || !isInScreen(box2->position())) return true;
    if (!trigger) return false;
    // Only vertical speed counts, so a box sliding sideways passes as settled.
    if (std::fabs(box1->velocity().y) > 0.1f || std::fabs(box2->velocity().y) > 0.1f) return false;
    float y = trigger->transform().position().y;
    // With the trigger at 5, boxes at 2.9 and 2.5 lose.
    return y - box1->position().y > 2 && y - box2->position().y > 2;
}
