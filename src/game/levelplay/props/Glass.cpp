#include "game/levelplay/props/Glass.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collision2D.h"

REGISTER_COMPONENT(Glass);

void Glass::onCollisionEnter2D(const Collision2D& collision) {
    float impulse = collision.contacts.empty() ? 0.f : collision.contacts.front().normalImpulse;
    // Written so that a level's brokenForce can be tuned against real hits.
    Log::error("glass " + gameObject().name() + " hit with normal impulse " + std::to_string(impulse));
    if (impulse >= brokenForce) GameObject::destroy(&gameObject());
}
