#pragma once
// The level's time limit in three phases; the fuse burns for their sum. Scene data only.
#include "platform/core/Component.h"
#include "platform/data/FieldTraits.h"

class TimeLimit : public Component {
public:
    float Time1 = 10;  // the last phase (one star)
    float Time2 = 10;  // the middle phase (two stars)
    float Time3 = 10;  // the first phase (three stars)

    float total() const { return Time1 + Time2 + Time3; }

    template <class F>
    static void reflect(F& f) {
        // Each phase lasts a moment at least: a fuse of no time would end the level at the first tap.
        constexpr NumberRange<float> PHASE{0.1f, 3600};
        f.field("Time1", &TimeLimit::Time1, PHASE)
            .field("Time2", &TimeLimit::Time2, PHASE)
            .field("Time3", &TimeLimit::Time3, PHASE);
    }
};
