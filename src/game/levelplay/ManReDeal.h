#pragma once
// Offsets the drawing order of one man's sprites and particles so that several men do not
// interleave, and puts the worn skin on each sprite taken from a skin's folder (a ManSkin each).
#include "platform/core/Component.h"

class ManReDeal : public Component {
public:
    int baseOrder = 0;

    void awake() override;

    template <class F>
    static void reflect(F& f) {
        f.field("baseOrder", &ManReDeal::baseOrder);
    }
};
