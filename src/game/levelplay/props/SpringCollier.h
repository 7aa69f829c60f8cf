#pragma once
// Stretches a spring sprite (one unit long at scale 1) so that it always reaches its anchor.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class SpringCollier : public Component {
public:
    Ref<GameObject> anchor;
    Vec2 tempScale;

    void update() override;

    template <class F>
    static void reflect(F& f) {
        f.field("anchor", &SpringCollier::anchor);
    }
};
