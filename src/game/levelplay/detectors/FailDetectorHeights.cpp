#include "game/levelplay/detectors/FailDetectorHeights.h"

#include "game/levelplay/Man.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetectorHeights);

bool FailDetectorHeights::isFail() {
    if (checkManInScreen && !man->isInScreen()) return true;
    if (linkHeight() <= manMinY && manAtRest()) return true;
    for (auto& key : keys)
        if (key && (key->position().y < keyMinY || !isInScreen(key->position()))) return true;
    return FailDetector::isFail();
}
