#include "game/levelplay/detectors/FailDetectorHeights.h"

#include "game/levelplay/Man.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FailDetectorHeights);

bool FailDetectorHeights::isFail() {
    if (checkManInScreen && !man->isInScreen()) return true;
    if (linkHeight() <= manMinY && manAtRest()) return true;
    // While he is still on his way the key may not matter any more; once he stops, it does.
    if (manAtRest())
        for (auto& key : keys) {
            if (!key || !key->activeInHierarchy()) return true;
            Vec2 at = key->transform().position();
            if (at.y < keyMinY || !isInScreen(at)) return true;
        }
    return FailDetector::isFail();
}
