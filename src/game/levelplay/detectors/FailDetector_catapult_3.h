#pragma once
// catapult_3: the man is lost once his head is down at minY, or once he lies still outside both
// catch areas (circles around center1 and center2).
#include "game/levelplay/FailDetector.h"

class FailDetector_catapult_3 : public FailDetector {
public:
    Vec2 center1, center2;
    float radio1 = 0, radio2 = 0, minY = 0;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("center1", &FailDetector_catapult_3::center1)
            .field("center2", &FailDetector_catapult_3::center2)
            .field("radio1", &FailDetector_catapult_3::radio1)
            .field("radio2", &FailDetector_catapult_3::radio2)
            .field("minY", &FailDetector_catapult_3::minY);
    }
};
