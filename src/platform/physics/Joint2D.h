#pragma once
// Joints between the Rigidbody2D on their object and a connected body (none: a fixed point in the
// world). A joint whose reaction force exceeds breakForce (or torque exceeds breakTorque) after a
// step breaks: the components of its object hear onJointBreak2D, then the joint is destroyed.
// Disabling a joint takes it out of the world until it is enabled again.
#include <cstdint>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldTraits.h"

class b2Body;
class b2DistanceJoint;
class b2Joint;
class b2RevoluteJoint;
class b2World;
class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
public:
    static constexpr float UNBREAKABLE = std::numeric_limits<float>::infinity();

    ~Joint2D() override;

    template <class F>
    static void reflect(F& f) {
        f.field("connectedBody", &Joint2D::connectedBody_);
        f.field("enableCollision", &Joint2D::enableCollision_);
        f.field("breakForce", &Joint2D::breakForce_);
        f.field("breakTorque", &Joint2D::breakTorque_);
        f.field("anchor", &Joint2D::anchor_);
        f.field("connectedAnchor", &Joint2D::connectedAnchor_);
        f.field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor_);
    }

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    Rigidbody2D* attachedRigidbody() const;
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);
    float breakForce() const { return breakForce_; }
    void setBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void setBreakTorque(float torque) { breakTorque_ = torque; }

    // In this object's local space.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    // In the connected body's local space, or a world point without a connected body.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    // When set, the connected anchor is taken where the anchor is when the joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on);

    // The force (N) and torque the joint applied to its body in the last step; at break, the ones
    // that broke it.
    Vec2 reactionForce() const;
    float reactionTorque() const;
    // The joint is in the world (both bodies exist and are simulated).
    bool isConnected() const { return joint_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

protected:
    // Makes the Box2D joint between the connected body (or the world's fixed body) and this one.
    virtual b2Joint* create(b2World& world, b2Body& connected, b2Body& self) = 0;
    // Derived setters of fields that shape the joint call this; it is made again before the next step.
    void rebuild();
    // Called before every step while the joint is in the world.
    virtual void beforeStep() {}
    b2Joint* joint() const { return joint_; }
    // The two ends in world space as the joint is made (taking the connected anchor first when
    // it is configured automatically).
    struct WorldAnchors {
        Vec2 self;
        Vec2 connected;
    };
    WorldAnchors resolveAnchors();

private:
    friend class PhysicsWorld;
    void make();
    void release();

    Ref<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    float breakForce_ = UNBREAKABLE;
    float breakTorque_ = UNBREAKABLE;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;

    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool pending_ = false;
    bool broken_ = false;
    Vec2 brokenForce_;
    float brokenTorque_ = 0;
};

struct JointAngleLimits2D {
    float min = 0;  // degrees, relative to the angle between the bodies when the joint was made
    float max = 359;
};

struct JointMotor2D {
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000;
};

// {"min": a, "max": b} / [a, b], and {"motorSpeed": s, "maxMotorTorque": t}.
template <>
struct FieldTraits<JointAngleLimits2D> {
    static void read(const Json& v, JointAngleLimits2D& out, ReadContext& ctx);
    static Json write(const JointAngleLimits2D& v) { return Json{{"min", v.min}, {"max", v.max}}; }
    static void copy(const JointAngleLimits2D& s, JointAngleLimits2D& d, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<JointMotor2D> {
    static void read(const Json& v, JointMotor2D& out, ReadContext& ctx);
    static Json write(const JointMotor2D& v) {
        return Json{{"motorSpeed", v.motorSpeed}, {"maxMotorTorque", v.maxMotorTorque}};
    }
    static void copy(const JointMotor2D& s, JointMotor2D& d, const CloneMap&) { d = s; }
};

// Pins the two bodies together at an anchor, letting them turn about it.
class HingeJoint2D : public Joint2D {
public:
    template <class F>
    static void reflect(F& f) {
        Joint2D::reflect(f);
        f.field("useLimits", &HingeJoint2D::useLimits_);
        f.field("limits", &HingeJoint2D::limits_);
        f.field("useMotor", &HingeJoint2D::useMotor_);
        f.field("motor", &HingeJoint2D::motor_);
    }

    bool useLimits() const { return useLimits_; }
    void setUseLimits(bool on);
    JointAngleLimits2D limits() const { return limits_; }
    void setLimits(JointAngleLimits2D limits);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void setMotor(JointMotor2D motor);

    // Degrees, relative to the angle when the joint was made; degrees per second.
    float jointAngle() const;
    float jointSpeed() const;

protected:
    b2Joint* create(b2World& world, b2Body& connected, b2Body& self) override;

private:
    b2RevoluteJoint* revolute() const;
    void applyLimitsAndMotor(b2RevoluteJoint* joint);

    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    bool useMotor_ = false;
    JointMotor2D motor_;
};

// Keeps the anchors at a distance through a spring (frequency 0: a rigid rod).
class SpringJoint2D : public Joint2D {
public:
    template <class F>
    static void reflect(F& f) {
        Joint2D::reflect(f);
        f.field("distance", &SpringJoint2D::distance_);
        f.field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_);
        f.field("frequency", &SpringJoint2D::frequency_);
        f.field("dampingRatio", &SpringJoint2D::dampingRatio_);
    }

    // Rest length; with autoConfigureDistance it is the anchors' distance when the joint is made.
    float distance() const { return distance_; }
    void setDistance(float distance);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void setAutoConfigureDistance(bool on);
    float frequency() const { return frequency_; }  // Hz
    void setFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

protected:
    b2Joint* create(b2World& world, b2Body& connected, b2Body& self) override;
    // The stiffness that gives the frequency depends on the masses joined, and a body's mass comes
    // and goes with its type (a kinematic pad released to dynamic): it is worked out every step.
    void beforeStep() override;

private:
    b2DistanceJoint* distanceJoint() const;
    void applySpring(b2DistanceJoint* joint);
    void applyStiffness(b2DistanceJoint* joint);

    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};
