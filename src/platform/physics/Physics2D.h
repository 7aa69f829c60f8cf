#pragma once
// Queries of the physics world of the running engine. Trigger colliders are included.
//
// Point queries list colliders in creation order (the order they were loaded or added: earlier
// first), so scene data decides which of two overlapping props a tap meets first.
#include <limits>
#include <vector>

#include "platform/core/Math.h"

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // distance / ray length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
};

class Physics2D {
public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    static Vec2 gravity();
    static void setGravity(Vec2 gravity);

    static std::vector<Collider2D*> overlapPointAll(Vec2 point);
    static Collider2D* overlapPoint(Vec2 point);
    // The nearest hit along the ray. A ray starting inside a collider hits it at distance 0 with
    // the normal against the ray. A zero direction or distance is a point query.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = INFINITE_DISTANCE);
    // Every hit, nearest first (ties: creation order).
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                                float distance = INFINITE_DISTANCE);
};
