/*
 * Goes by the link's position alone, so the man can be lost while still moving.
 */
#include "game/levelplay/detectors/FailDetector_fan_7.h"

#include "game/levelplay/Man.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_fan_7);

bool FailDetector_fan_7::isFail() {
    Vec2 l = man->link->transform().position();
    if (l.y <= minY) return true;
    // Both must hold: with rightTop (5, 3), a link at (6, 2) is not past the corner.
    return l.x > rightTop.x && l.y > rightTop.y;
}
