#pragma once
// Pushes the dynamic bodies that overlap the trigger colliders of its object, every step, along a
// direction (fans, hair dryers). Each body is pushed once per step, however many of its colliders
// are inside.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class AreaEffector2D : public Component {
public:
    template <class F>
    static void reflect(F& f) {
        f.field("forceAngle", &AreaEffector2D::forceAngle);
        f.field("useGlobalAngle", &AreaEffector2D::useGlobalAngle);
        f.field("forceMagnitude", &AreaEffector2D::forceMagnitude);
        f.field("drag", &AreaEffector2D::drag);
        f.field("angularDrag", &AreaEffector2D::angularDrag);
    }

    // Degrees from the +x axis; relative to the object's rotation unless useGlobalAngle.
    float forceAngle = 0;
    bool useGlobalAngle = false;
    float forceMagnitude = 0;  // N
    // Damping of the bodies inside, per second (linear and angular).
    float drag = 0;
    float angularDrag = 0;

    // The world direction of the push.
    Vec2 forceDirection() const;
};
