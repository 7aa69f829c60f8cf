/*
 * Moves whatever enters the trigger to the pair and turns its velocity. For the man, all direct
 * children of his object are shifted and manTransformed is set on both portals. This portal's own
 * flag is cleared by a timer and the pair's by a routine, both run from here and both after
 * COOL_DOWN game seconds.
 */
#include "game/levelplay/props/Portal.h"

#include <cmath>

#include "game/levelplay/Man.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(Portal);

Man* Portal::getMan(Transform& transform) { return transform.gameObject().getComponentInParent<Man>(); }

void Portal::onTriggerEnter2D(Collider2D& other) {
    if (!pair) return;
    if (Man* man = getMan(other.transform())) {
        // Once one of his parts has entered, the entries of his other parts end here and do not
        // shift him again.
        if (manTransformed) return;
        manTransformed = true;
        setPairStatus();
        // One shift for all parts keeps his pose. From a portal at (1, 0) to a pair at (5, 2) with
        // offset (0, 1) it is (4, 3).
        Vec2 shift = pair->transform().position() - transform().position() + pair->offset;
        GameObject& body = man->gameObject();
        for (std::size_t i = 0; i < body.childCount(); ++i) {
            GameObject* part = body.child(i);
            part->transform().translate(shift);
            if (auto* rb = part->getComponent<Rigidbody2D>()) changeVelocity(*rb);
        }
        Timers::invoke(*this, "resetManTransformed", COOL_DOWN, Clock::Scaled,
                       [this] { resetManTransformed(); });
        return;
    }
    GameObject& object = other.gameObject();
    object.transform().setPosition(pair->transform().position() + pair->offset);
    if (auto* rb = object.getComponent<Rigidbody2D>()) changeVelocity(*rb);
}

void Portal::setPairStatus() {
    pair->manTransformed = true;
    Routines::start(*this, resetPairStatus());
}

Routine Portal::resetPairStatus() {
    co_await WaitSeconds{COOL_DOWN, Clock::Scaled};
    // The pair may have been destroyed during the wait.
    if (pair) pair->manTransformed = false;
}

void Portal::resetManTransformed() { manTransformed = false; }

void Portal::changeVelocity(Rigidbody2D& body) {
    // Portals with equal rotations give 180, so a body that enters with velocity (3, 0) leaves
    // with (-3, 0).
    float a = transform().rotation() - pair->transform().rotation() + 180;
    body.setVelocity(RotationMatrix(body.velocity(), a));
}

Vec2 Portal::RotationMatrix(Vec2 v, float angle) {
    double r = angle * M_PI / 180.0;
    // A positive angle turns clockwise: 90 takes (1, 0) to (0, -1).
    double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c + v.y * s), static_cast<float>(-v.x * s + v.y * c)};
}
