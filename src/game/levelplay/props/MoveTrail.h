#pragma once
// The track along which a movable prop is dragged: its two end points.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class MoveTrail : public Component {
public:
    Ref<GameObject> start;
    Ref<GameObject> end;

    template <class F>
    static void reflect(F& f) {
        f.field("start", &MoveTrail::start).field("end", &MoveTrail::end);
    }
};
