#pragma once
// What a collision notification tells the components of one of the two colliders.
#include <vector>

#include "platform/core/Math.h"

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;   // world position
    Vec2 normal;  // unit vector from the other collider towards this one
    // The impulse that kept the shapes apart along the normal in the step they met (N·s).
    float normalImpulse = 0;
    float tangentImpulse = 0;
};

// Pointers are valid during the notification call only.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body (null when static)
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the other collider's object
    // Velocity of the other collider's body relative to this one's, when they met.
    Vec2 relativeVelocity;
    // Empty for collision exits.
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& getContact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
};
