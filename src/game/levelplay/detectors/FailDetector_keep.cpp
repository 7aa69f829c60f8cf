#include "game/levelplay/detectors/FailDetector_keep.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_keep);

bool FailDetector_keep::isFail() {
    for (auto& object : keep)
        if (!object || !object->activeInHierarchy() || !isInScreen(object->transform().position()))
            return true;
    if (!FailDetector::isFail()) return false;
    const Vec2 head = headObject().transform().position();
    for (auto& spot : waitNear)
        if (spot && spot->activeInHierarchy() &&
            Vec2::distance(head, spot->transform().position()) <= nearRadius)
            return false;
    return true;
}
