#pragma once
// Levels that are lost as soon as something they need is gone: the water tank has fallen away, the
// crate that must press a switch has dropped out of sight. A kept object that is destroyed, switched
// off or outside the view fails the level at once, whatever taps are left, and so does the man's
// head within `nearRadius` of one of the `lostNear` objects that is still there (a glue that has
// caught him where no water is below). Otherwise the general rule applies, except that a man resting
// within `nearRadius` of one of the `waitNear` objects that is still there (the glue holding him
// over the water) can still be saved.
#include <vector>

#include "game/levelplay/FailDetector.h"

class FailDetector_keep : public FailDetector {
public:
    std::vector<Ref<GameObject>> keep;
    std::vector<Ref<GameObject>> lostNear;
    std::vector<Ref<GameObject>> waitNear;
    float nearRadius = 1.5f;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("keep", &FailDetector_keep::keep)
            .field("lostNear", &FailDetector_keep::lostNear)
            .field("waitNear", &FailDetector_keep::waitNear)
            .field("nearRadius", &FailDetector_keep::nearRadius);
    }

private:
    bool headNearOneOf(const std::vector<Ref<GameObject>>& objects) const;
};
