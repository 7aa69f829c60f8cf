/*
 * Forwards gravity access and static physics queries to the PhysicsWorld of the running engine,
 * which is looked up again on every call.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
PhysicsWorld& world() { return Engine::get().system<PhysicsWorld>(); }
}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Vec2 Physics2D::gravity() { return world().gravity(); }
void Physics2D::setGravity(Vec2 gravity) { world().setGravity(gravity); }

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point) { return world().overlapPointAll(point); }

Collider2D* Physics2D::overlapPoint(Vec2 point) {
    // The list comes sorted by collider serial, so its front is the collider with the lowest one.
    auto all = world().overlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance) {
    auto all = world().raycastAll(origin, direction, distance);
    // No hit gives a default RaycastHit2D, whose null collider makes it test false.
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance) {
    return world().raycastAll(origin, direction, distance);
}
