#pragma once
// seesaw_9: the general rule, and only once the man's head is farther than `radio` from `center`.
#include "game/levelplay/FailDetector.h"

class FailDetector_seesaw_9 : public FailDetector {
public:
    Vec2 center;
    float radio = 0;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("center", &FailDetector_seesaw_9::center).field("radio", &FailDetector_seesaw_9::radio);
    }
};
