#include "game/levelplay/detectors/FailDetector_home.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_home);

bool FailDetector_home::isFail() {
    if (!FailDetector::isFail()) return false;
    Vec2 head = headObject().transform().position();
    bool waiting = std::any_of(homes.begin(), homes.end(),
                               [&](Vec2 home) { return Vec2::distance(head, home) <= homeRadius; });
    if (!waiting) return true;
    return std::any_of(keys.begin(), keys.end(),
                       [](const Ref<GameObject>& key) { return !key || !key->activeInHierarchy(); });
}
