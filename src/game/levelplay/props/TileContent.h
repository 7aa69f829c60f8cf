#pragma once
// The inner sprite of a framed tile: its parent's size less `offset`, drawn just above the frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class TileContent : public Component {
public:
    Vec2 offset{0.2f, 0.2f};

    void start() override;

    template <class F>
    static void reflect(F& f) {
        f.field("offset", &TileContent::offset);
    }
};
