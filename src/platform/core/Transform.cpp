/*
 * Stores only local values and works out world ones on demand by recursing through the parents.
 * World setters convert to local first and end in the local setters, which stamp the change.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"

namespace {
// One counter serves all transforms, so a later change always has the larger stamp, whichever
// transform it hit.
ProcessState<std::uint64_t> lastStamp{std::uint64_t{0}};

// An axis scaled to zero cannot be inverted and yields 0 instead of infinity or NaN.
Vec2 divideScale(Vec2 v, Vec2 s) { return {s.x != 0 ? v.x / s.x : 0.f, s.y != 0 ? v.y / s.y : 0.f}; }
}  // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::touch() { stamp_ = ++lastStamp.get(); }

// A child stamped 5 under a parent stamped 9 gives 9, so moving a parent needs no walk over its
// children.
std::uint64_t Transform::changeStamp() const {
    std::uint64_t s = stamp_;
    for (Transform* p = parent(); p; p = p->parent()) s = std::max(s, p->stamp_);
    return s;
}

void Transform::setLocalPosition(Vec2 p) {
    localPosition_ = p;
    touch();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touch();
}

void Transform::setLocalScale(Vec2 s) {
    localScale_ = s;
    touch();
}

Vec2 Transform::position() const {
    Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec2 world) {
    Transform* p = parent();
    setLocalPosition(p ? p->inverseTransformPoint(world) : world);
}

// Angles are summed without wrapping: 350 under 20 gives 370.
float Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::setRotation(float worldDegrees) {
    Transform* p = parent();
    setLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

Vec2 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vec2::scale(p->lossyScale(), localScale_) : localScale_;
}

// Scale, then rotate, then offset: (1, 0) with scale 2, rotation 90 and position (5, 0) becomes
// (2, 0), (0, 2), (5, 2).
Vec2 Transform::transformPoint(Vec2 local) const {
    Vec2 inParent = localPosition_ + mathf::rotate(Vec2::scale(local, localScale_), localRotation_);
    Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

// Undoes transformPoint in the opposite order, outermost parent first.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    Transform* p = parent();
    Vec2 inParent = p ? p->inverseTransformPoint(world) : world;
    return divideScale(mathf::rotate(inParent - localPosition_, -localRotation_), localScale_);
}

Vec2 Transform::transformDirection(Vec2 local) const { return mathf::rotate(local, rotation()); }
