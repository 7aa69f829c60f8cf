#include "game/levelplay/detectors/FailDetector_keep.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetector_keep);

bool FailDetector_keep::isFail() {
    for (auto& object : keep)
        if (!object || !object->activeInHierarchy() || !isInScreen(object->transform().position()))
            return true;
    return FailDetector::isFail();
}
