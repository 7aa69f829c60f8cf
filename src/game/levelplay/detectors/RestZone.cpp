/*
 * Answers whether a point lies in the place and whether the place still applies.
 */
#include "game/levelplay/detectors/RestZone.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(RestZone);

bool RestZone::contains(Vec2 point) const {
    Vec2 d = point - transform().position();
    return std::fabs(d.x) <= size.x * 0.5f && std::fabs(d.y) <= size.y * 0.5f;
}

// Remembered now, because an empty reference later could mean either never set or gone.
void RestZone::awake() { conditional_ = static_cast<bool>(whileActive); }

bool RestZone::counts() const { return !conditional_ || (whileActive && whileActive->activeInHierarchy()); }
