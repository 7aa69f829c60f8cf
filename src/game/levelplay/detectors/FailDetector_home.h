#pragma once
// The general rule for levels where the man waits for the player's next tap at known places. A man
// at rest within `homeRadius` of one of `homes` (his head; where he starts, where a prop leaves him)
// is only lost once one of `keys` is gone, the props that could still take him on from there (his
// balloon, the rock that will throw him). At one of `perches` (a balloon's end of the ride) he waits
// whatever else is gone: only his balloon brings him there, and it is still his to drop. Anywhere
// else, at rest means lost.
#include <vector>

#include "game/levelplay/FailDetector.h"

class FailDetector_home : public FailDetector {
public:
    std::vector<Vec2> homes;
    float homeRadius = 0;
    std::vector<Ref<GameObject>> keys;
    std::vector<Vec2> perches;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("homes", &FailDetector_home::homes)
            .field("homeRadius", &FailDetector_home::homeRadius)
            .field("keys", &FailDetector_home::keys)
            .field("perches", &FailDetector_home::perches);
    }

private:
    bool near(const std::vector<Vec2>& places) const;
};
