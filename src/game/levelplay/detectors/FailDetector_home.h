#pragma once
// The general rule for levels where the man waits at his starting place until the player acts: a
// man at rest within `homeRadius` of `home` (his head) is only lost once one of `keys` is gone,
// the props that could still take him away from there (his balloon, the block he stands on).
// Anywhere else, at rest means lost.
#include <vector>

#include "game/levelplay/FailDetector.h"

class FailDetector_home : public FailDetector {
public:
    Vec2 home;
    float homeRadius = 0;
    std::vector<Ref<GameObject>> keys;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("home", &FailDetector_home::home)
            .field("homeRadius", &FailDetector_home::homeRadius)
            .field("keys", &FailDetector_home::keys);
    }
};
