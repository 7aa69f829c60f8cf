#pragma once
// Sticks to a target at an offset, after the frame's updates.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class Follow : public Component {
public:
    Ref<GameObject> target;
    Vec2 offset;

    void lateUpdate() override;

    template <class F>
    static void reflect(F& f) {
        f.field("target", &Follow::target).field("offset", &Follow::offset);
    }
};
