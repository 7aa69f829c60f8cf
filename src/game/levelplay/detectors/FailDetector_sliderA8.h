#pragma once
// sliderA8: the level is lost once the ball has dropped to -10 and the man lies still.
#include "game/levelplay/FailDetector.h"

class FailDetector_sliderA8 : public FailDetector {
public:
    static constexpr float BALL_LOST_HEIGHT = -10.f;

    Ref<GameObject> ball;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("ball", &FailDetector_sliderA8::ball);
    }
};
