#pragma once
// The level's time limit in three phases; the fuse burns for their sum. Scene data only.
#include "platform/core/Component.h"

class TimeLimit : public Component {
public:
    float Time1 = 10;  // the last phase (one star)
    float Time2 = 10;  // the middle phase (two stars)
    float Time3 = 10;  // the first phase (three stars)

    float total() const { return Time1 + Time2 + Time3; }

    template <class F>
    static void reflect(F& f) {
        f.field("Time1", &TimeLimit::Time1)
            .field("Time2", &TimeLimit::Time2)
            .field("Time3", &TimeLimit::Time3);
    }
};
