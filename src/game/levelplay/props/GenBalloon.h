#pragma once
// A balloon generator: the first body (or the man) to enter its area gets a balloon tied to it, and
// the generator goes. A body without a rigid body leaves it armed.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"

class Rigidbody2D;

class GenBalloon : public Component {
public:
    static constexpr float BALLOON_HEIGHT = 1.5f;

    std::string balloonPrefab;  // template path; a rigid body, a hinge joint and a Linescript
    std::string partical;       // template path of the effect made with the balloon
    float mass = 0;
    float gravity = 0;
    float drag = 0;
    // (this generator's object, the new balloon)
    Signal<GameObject&, GameObject&> onGenBalloon;
    bool hasGen = false;

    void onTriggerEnter2D(Collider2D& other) override;

    template <class F>
    static void reflect(F& f) {
        f.field("balloonPrefab", &GenBalloon::balloonPrefab)
            .field("partical", &GenBalloon::partical)
            .field("mass", &GenBalloon::mass)
            .field("gravity", &GenBalloon::gravity)
            .field("drag", &GenBalloon::drag);
    }

private:
    GameObject* spawn(Vec2 at, Rigidbody2D* tiedTo, GameObject& tieObject);
};
