/*
 * Judges the man by where his head is, without asking the general rule. The floor counts even
 * while he moves; outside both circles he must also be at rest.
 */
#include "game/levelplay/detectors/FailDetector_catapult_3.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_catapult_3);

bool FailDetector_catapult_3::isFail() {
    Vec2 head = headObject().transform().position();
    if (head.y <= minY) return true;
    if (Vec2::distance(head, center1) > radio1 && Vec2::distance(head, center2) > radio2) return manAtRest();
    return false;
}
