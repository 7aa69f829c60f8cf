#pragma once
// For levels where a wrong tap can leave props still to tap but nothing that could help: lost once
// the man leaves the view, or lies still at or below `manMinY` (the world y of his link), or lies
// still anywhere while an object the solution needs (`keys`) is tapped away, destroyed, below
// `keyMinY` or out of the view; and, as in the general rule, once all `clickableCount` taps are
// spent and everything has come to rest.
#include <limits>
#include <vector>

#include "game/levelplay/FailDetector.h"
#include "platform/core/GameObject.h"

class FailDetectorHeights : public FailDetector {
public:
    static constexpr float NEVER = -std::numeric_limits<float>::infinity();

    float manMinY = NEVER;
    std::vector<Ref<GameObject>> keys;
    float keyMinY = NEVER;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("manMinY", &FailDetectorHeights::manMinY)
            .field("keys", &FailDetectorHeights::keys)
            .field("keyMinY", &FailDetectorHeights::keyMinY);
    }
};
