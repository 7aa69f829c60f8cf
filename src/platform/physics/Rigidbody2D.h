#pragma once
// A body moved by the physics world. Its object's transform follows the body after every step;
// a transform moved by game code (or by a parent) teleports the body before the next step.
// Colliders on this object and on its children (down to the next body) belong to it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsMaterial2D.h"

class b2Body;
class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
inline const EnumNameList<RigidbodyType2D>& enumNames(RigidbodyType2D) {
    static const EnumNameList<RigidbodyType2D> names{{"Dynamic", RigidbodyType2D::Dynamic},
                                                     {"Kinematic", RigidbodyType2D::Kinematic},
                                                     {"Static", RigidbodyType2D::Static}};
    return names;
}

// Force: continuous, applied over the next step (N). Impulse: an instant change of momentum (N·s).
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    static constexpr float DEFAULT_ANGULAR_DRAG = 0.05f;

    ~Rigidbody2D() override;

    template <class F>
    static void reflect(F& f) {
        f.field("bodyType", &Rigidbody2D::bodyType_);
        f.field("simulated", &Rigidbody2D::simulated_);
        f.field("mass", &Rigidbody2D::mass_);
        f.field("drag", &Rigidbody2D::drag_);
        f.field("angularDrag", &Rigidbody2D::angularDrag_);
        f.field("gravityScale", &Rigidbody2D::gravityScale_);
        f.field("freezeRotation", &Rigidbody2D::freezeRotation_);
        f.field("velocity", &Rigidbody2D::velocity_);
        f.field("angularVelocity", &Rigidbody2D::angularVelocity_);
        f.field("sharedMaterial", &Rigidbody2D::sharedMaterial_);
    }

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void setIsKinematic(bool kinematic);
    // A body that is not simulated takes no part in the world (no contacts, no motion).
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    // Units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    // World position of the body's origin and its rotation in degrees.
    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float degrees);
    Vec2 worldCenterOfMass() const;

    // The material of colliders that have none of their own; none: the engine default.
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return sharedMaterial_; }
    void setSharedMaterial(std::optional<PhysicsMaterial2D> material);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves a (kinematic) body to the point over the next step, pushing what is in the way.
    void movePosition(Vec2 world);
    void moveRotation(float degrees);

    bool isAwake() const;
    void wakeUp();

    // The colliders attached to this body, in the order they were attached.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;

    b2Body* body() const { return body_; }
    // The body leaves the world; its colliders rehome (static, or a parent's body) unless the
    // component is being deleted.
    void releaseBody(bool rehomeColliders);
    void applyMass();
    void applyMaterial();
    void refreshEnabled();
    void attach(Collider2D* collider);
    void detach(Collider2D* collider);

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = DEFAULT_ANGULAR_DRAG;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    std::optional<PhysicsMaterial2D> sharedMaterial_;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::uint64_t syncedStamp_ = 0;  // the transform's change stamp when the body last matched it
    std::optional<Vec2> movePosition_;
    std::optional<float> moveRotation_;
    Vec2 velocityBeforeMove_;
    float angularVelocityBeforeMove_ = 0;
};
