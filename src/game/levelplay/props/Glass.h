#pragma once
// Glass breaks when a collision's first contact pushes at least brokenForce of normal impulse.
#include "platform/core/Component.h"

class Glass : public Component {
public:
    float brokenForce = 60;

    void onCollisionEnter2D(const Collision2D& collision) override;

    template <class F>
    static void reflect(F& f) {
        f.field("brokenForce", &Glass::brokenForce);
    }
};
