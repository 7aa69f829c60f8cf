#include "game/levelplay/detectors/FailDetector_home.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_home);

bool FailDetector_home::isFail() {
    if (!FailDetector::isFail()) return false;
    if (Vec2::distance(headObject().transform().position(), home) > homeRadius) return true;
    for (const auto& key : keys)
        if (!key || !key->activeInHierarchy()) return true;
    return false;
}
