#pragma once
// Levels that are lost as soon as something they need is gone: the water tank has fallen away, the
// crate that must press a switch has dropped out of sight. A kept object that is destroyed, switched
// off or outside the view fails the level at once, whatever taps are left; otherwise the general
// rule applies.
#include <vector>

#include "game/levelplay/FailDetector.h"

class FailDetector_keep : public FailDetector {
public:
    std::vector<Ref<GameObject>> keep;

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("keep", &FailDetector_keep::keep);
    }
};
