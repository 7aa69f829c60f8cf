#pragma once
// A block that a floor switch removes: it shrinks towards its left edge over SHRINK_TIME of game
// time, its collider following, then goes. The collider covers [0, width] from the block's origin;
// the sprite may sit on a child, which is kept sized and centred over the collider, so a level only
// sizes the collider.
#include "platform/core/Component.h"

class SwitchBlock : public Component {
public:
    static constexpr float SHRINK_TIME = 0.3f;

    void start() override;
    void dismiss();

private:
    // Sets the width of the collider, and of the sprite over it.
    void setWidth(float width, float height, float offsetY);
};
