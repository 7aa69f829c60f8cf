#pragma once
// Constant spin about the object's own axis, `speed` degrees a second, while enabled.
#include "platform/core/Component.h"

class CRotate : public Component {
public:
    float speed = 0;
    bool useUnscaledTime = false;

    void update() override;

    template <class F>
    static void reflect(F& f) {
        f.field("speed", &CRotate::speed).field("useUnscaledTime", &CRotate::useUnscaledTime);
    }
};
