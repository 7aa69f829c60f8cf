/*
 * Starts from the general rule's verdict and then excuses the man by place.
 */
#include "game/levelplay/detectors/FailDetector_home.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_home);

bool FailDetector_home::near(const std::vector<Vec2>& places) const {
    Vec2 head = headObject().transform().position();
    return std::any_of(places.begin(), places.end(),
                       [&](Vec2 place) { return Vec2::distance(head, place) <= homeRadius; });
}

bool FailDetector_home::isFail() {
    // Perches come before the keys, so a missing key cannot lose the level there.
    if (!FailDetector::isFail() || near(perches)) return false;
    if (!near(homes)) return true;
    // An empty key list yields false, so a man at home then goes on waiting.
    return std::any_of(keys.begin(), keys.end(),
                       [](const Ref<GameObject>& key) { return !key || !key->activeInHierarchy(); });
}
