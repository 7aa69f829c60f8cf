#pragma once
// Plays the catapult cue once, the first time the body is thrown upwards at soundSpeed or faster.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

class CatapultSound : public Component {
public:
    float soundSpeed = 5;
    Ref<Rigidbody2D> mine;
    bool soundPlayed = false;

    void start() override;
    void update() override;

    template <class F>
    static void reflect(F& f) {
        f.field("soundSpeed", &CatapultSound::soundSpeed);
        f.template partner<Rigidbody2D>("Rigidbody2D");
    }
};
