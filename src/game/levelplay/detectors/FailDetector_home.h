#pragma once
// The general rule for levels where the man waits for the player's next tap at known places (where
// he starts, where a balloon leaves him hanging): a man at rest within `homeRadius` of one of
// `homes` (his head) is only lost once one of `keys` is gone, the props that could still take him
// on from there (his balloon, the block he stands on). Anywhere else, at rest means lost.
#include <vector>

#include "game/levelplay/FailDetector.h"

class FailDetector_home : public FailDetector {
public:
    std::vector<Vec2> homes;
    float homeRadius = 0;
    std::vector<Ref<GameObject>> keys;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("homes", &FailDetector_home::homes)
            .field("homeRadius", &FailDetector_home::homeRadius)
            .field("keys", &FailDetector_home::keys);
    }
};
