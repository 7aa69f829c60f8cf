#pragma once
// shower_2: once every expected tap is made, the level is lost when a box has left the view, or
// when both boxes have come to rest more than 2 below the trigger (a gone trigger loses nothing).
#include "game/levelplay/FailDetector.h"

class FailDetector_shower_2 : public FailDetector {
public:
    Ref<GameObject> trigger;
    Ref<Rigidbody2D> box1, box2;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("trigger", &FailDetector_shower_2::trigger)
            .field("box1", &FailDetector_shower_2::box1)
            .field("box2", &FailDetector_shower_2::box2);
    }
};
