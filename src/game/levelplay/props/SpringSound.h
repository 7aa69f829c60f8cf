#pragma once
// Plays the spring cue once, the first time the dynamic spring body stretches to its rest length.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"

class SpringSound : public Component {
public:
    Ref<SpringJoint2D> sj;
    Ref<Rigidbody2D> mine;
    bool soundPlayed = false;

    void start() override;
    void update() override;
};
