#pragma once
// A prop that a tap only hides for a while: it comes back after disAppearTime seconds of game time.
#include "platform/core/Component.h"

class TimeDismissAppear : public Component {
public:
    float disAppearTime = 2;

    void onClick();

    template <class F>
    static void reflect(F& f) {
        f.field("disAppearTime", &TimeDismissAppear::disAppearTime);
    }
};
