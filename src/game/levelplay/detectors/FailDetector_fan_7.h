#pragma once
// fan_7: the man is lost once his link is down at minY, or once it has been blown past the corner
// rightTop (right of it and above it).
#include "game/levelplay/FailDetector.h"

class FailDetector_fan_7 : public FailDetector {
public:
    float minY = 0;
    Vec2 rightTop;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("minY", &FailDetector_fan_7::minY).field("rightTop", &FailDetector_fan_7::rightTop);
    }
};
