#pragma once
// Position, rotation (degrees, counter-clockwise) and scale of an object, local to its parent.
#include <cstdint>

#include "platform/core/Math.h"

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);

    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    // The product of the scales up the hierarchy.
    Vec2 lossyScale() const;

    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    Vec2 transformDirection(Vec2 local) const;
    Vec2 right() const { return mathf::rotate({1, 0}, rotation()); }
    Vec2 up() const { return mathf::rotate({0, 1}, rotation()); }
    void translate(Vec2 worldDelta) { setPosition(position() + worldDelta); }

    // Counts every change of this transform or of an ancestor's, so caches can tell when to refresh.
    std::uint64_t changeStamp() const;

private:
    friend class GameObject;
    void touch();

    GameObject& owner_;
    Vec2 localPosition_;
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    std::uint64_t stamp_ = 0;
};
