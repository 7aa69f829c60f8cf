#pragma once
// A kinematic body that travels along waypoints at a steady speed, for ever: round the loop when
// isCircle, else out and back (A B C D C B A ...).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Routine.h"

class Move : public Component {
public:
    // Close enough to a waypoint to count as there.
    static constexpr float ARRIVED = 0.1f;

    std::vector<Ref<GameObject>> pos;
    float speed = 0;
    bool isCircle = false;
    int indexStart = 0;
    int indexEnd = 0;
    std::vector<Ref<GameObject>> temp;
    Ref<Rigidbody2D> rb;

    void start() override;
    void move();
    Routine realMove();

    template <class F>
    static void reflect(F& f) {
        f.field("pos", &Move::pos).field("speed", &Move::speed).field("isCircle", &Move::isCircle);
        f.template partner<Rigidbody2D>("Rigidbody2D");
    }
};
