#pragma once
// A block that a floor switch removes: it shrinks towards its left edge over SHRINK_TIME of game
// time, its collider following, then goes. The block's collider covers [0, width] from its origin;
// its sprite may sit on a child, which is kept centred over the collider.
#include "platform/core/Component.h"

class SwitchBlock : public Component {
public:
    static constexpr float SHRINK_TIME = 0.3f;

    void dismiss();
};
