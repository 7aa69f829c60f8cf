/*
 * Gathers the places at start, then isFail() goes from certain losses, through bodies still in
 * motion, to where the man and the keys have come to rest. The order matters, since the later
 * steps rely on what the earlier ones ruled out.
 */
#include "game/levelplay/detectors/FailDetector_zones.h"

#include <cmath>

#include "game/levelplay/Man.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(RestZone);
REGISTER_COMPONENT(FailDetector_zones);

bool RestZone::contains(Vec2 point) const {
    Vec2 d = point - transform().position();
    return std::fabs(d.x) <= size.x * 0.5f && std::fabs(d.y) <= size.y * 0.5f;
}

void RestZone::awake() { conditional_ = static_cast<bool>(whileActive); }

bool RestZone::counts() const { return !conditional_ || (whileActive && whileActive->activeInHierarchy()); }

void FailDetector_zones::start() {
    FailDetector::start();
    for (RestZone* zone : gameObject().getComponentsInChildren<RestZone>(true)) zones_.emplace_back(zone);
}

bool FailDetector_zones::restsInZone(const Rigidbody2D* body, Vec2 point) const {
    for (const auto& zone : zones_)
        if (zone && zone->body.get() == body && zone->counts() && zone->contains(point)) return true;
    return false;
}

// Does not ask counts(): a key whose only place has lapsed still has places, so resting there
// loses.
bool FailDetector_zones::hasZones(const Rigidbody2D* body) const {
    for (const auto& zone : zones_)
        if (zone && zone->body.get() == body) return true;
    return false;
}

bool FailDetector_zones::isFail() {
    if (clickableCount > 0) return false;
    Vec2 link = man->link->transform().position();
    if ((checkManInScreen && !man->isInScreen()) || link.y <= minY) return true;
    // A key that is gone (popped, smashed, fallen out of the view) cannot do its work any more.
    for (const auto& key : keys)
        if (!key || !isInScreen(key->position())) return true;
    // One visible moving body postpones the verdict; a body out of the view cannot hold it up.
    for (const auto& rb : rigid)
        if (rb && isInScreen(rb->position()) && isMoving(*rb)) return false;
    if (!manAtRest()) return false;
    if (!restsInZone(nullptr, link)) return true;
    // The keys can be dereferenced here because the loop above returned on an empty one.
    for (const auto& key : keys)
        if (!isMoving(*key) && hasZones(key.get()) && !restsInZone(key.get(), key->position())) return true;
    return false;
}
