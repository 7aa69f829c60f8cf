/*
 * Runs three tests in order. The first two can lose the level on their own, while waitNear only
 * softens the general rule that comes last.
 */
#include "game/levelplay/detectors/FailDetector_keep.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_keep);

bool FailDetector_keep::isFail() {
    for (auto& object : keep)
        if (!object || !object->activeInHierarchy() || !isInScreen(object->transform().position()))
            return true;
    if (headNearOneOf(lostNear)) return true;
    return FailDetector::isFail() && !headNearOneOf(waitNear);
}

bool FailDetector_keep::headNearOneOf(const std::vector<Ref<GameObject>>& objects) const {
    const Vec2 head = headObject().transform().position();
    // Objects that are destroyed or switched off are skipped, and an empty list is near nothing.
    for (auto& object : objects)
        if (object && object->activeInHierarchy() &&
            Vec2::distance(head, object->transform().position()) <= nearRadius)
            return true;
    return false;
}
