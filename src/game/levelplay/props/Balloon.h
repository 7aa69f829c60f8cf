#pragma once
// A balloon pops when it touches a thorn; a tap pops it too (the tap handler knows balloons by this
// component).
#include "platform/core/Component.h"

class Balloon : public Component {
public:
    void onCollisionEnter2D(const Collision2D& collision) override;
};
