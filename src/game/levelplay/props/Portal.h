#pragma once
// One of a pair of teleporters. A body entering it comes out at the pair's exit point with its
// velocity turned for the pair's rotation. The man is moved whole (every part by the same shift) and
// the exit portal ignores him for COOL_DOWN seconds so he is not sent straight back.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Routine.h"

class Man;

class Portal : public Component {
public:
    static constexpr float COOL_DOWN = 1.f;

    Ref<Portal> pair;
    Vec2 offset;  // exit point, relative to this portal's position
    bool manTransformed = false;

    void onTriggerEnter2D(Collider2D& other) override;

    // The man that `transform`'s object belongs to, or null.
    static Man* getMan(Transform& transform);
    void setPairStatus();
    Routine resetPairStatus();
    void resetManTransformed();
    void changeVelocity(Rigidbody2D& body);
    // v turned by `angle` degrees against the rotation sense.
    static Vec2 RotationMatrix(Vec2 v, float angle);

    template <class F>
    static void reflect(F& f) {
        f.field("pair", &Portal::pair)
            .field("offset", &Portal::offset)
            .method("resetManTransformed", &Portal::resetManTransformed);
    }
};
