/*
 * Connects a Rigidbody2D to another one, or to the world's ground body, through a Box2D joint.
 * Enabling or rebuild() only sets pending_; make() creates the joint once both bodies exist,
 * calling the create() of the concrete class. Changes to anchors or the connected body need a new
 * joint, while limits, motor and spring values are written straight into the live one. A broken
 * joint is not made again.
 */
#include "platform/physics/Joint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

REGISTER_COMPONENT(HingeJoint2D);
REGISTER_COMPONENT(SpringJoint2D);

namespace {
float readKey(const Json& v, const char* key, float fallback, ReadContext& ctx) {
    // Readers pass the current value as fallback, so {"max": 45} sets max and leaves min as it
    // was.
    if (!v.contains(key)) return fallback;
    return readNumber<float>(v[key], ctx);
}
}  // namespace

void FieldTraits<JointAngleLimits2D>::read(const Json& v, JointAngleLimits2D& out, ReadContext& ctx) {
    if (v.is_array() && v.size() == 2) {
        out = {readNumber<float>(v[0], ctx), readNumber<float>(v[1], ctx)};
    } else if (v.is_object()) {
        out = {readKey(v, "min", out.min, ctx), readKey(v, "max", out.max, ctx)};
    } else {
        ctx.fail("angle limits are {\"min\", \"max\"} or [min, max], not " + JsonText::quote(v));
    }
}

void FieldTraits<JointMotor2D>::read(const Json& v, JointMotor2D& out, ReadContext& ctx) {
    if (!v.is_object())
        ctx.fail("a motor is {\"motorSpeed\", \"maxMotorTorque\"}, not " + JsonText::quote(v));
    out = {readKey(v, "motorSpeed", out.motorSpeed, ctx),
           readKey(v, "maxMotorTorque", out.maxMotorTorque, ctx)};
}

// ---- Joint2D

Joint2D::~Joint2D() {
    release();
    // The world's list holds raw pointers, so the joint has to leave it before it is gone.
    if (world_) PhysicsWorld::erase(world_->joints_, this);
}

void Joint2D::onEnable() {
    if (!world_) world_ = &Engine::get().system<PhysicsWorld>();
    world_->joints_.push_back(this);
    // Disabling and enabling again does not mend a broken joint.
    pending_ = !broken_;
}

void Joint2D::onDisable() {
    release();
    pending_ = false;
    if (world_) PhysicsWorld::erase(world_->joints_, this);
}

// May be called repeatedly, as the pointer is cleared. Box2D destroys a joint together with either
// of its bodies, so this must run, or joint_ be cleared, before a body goes.
void Joint2D::release() {
    if (joint_ && world_) world_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::rebuild() {
    // Several setters in a row cost one new joint, because this only marks it. A disabled joint
    // needs no mark; onEnable() sets it.
    if (!world_ || !isActiveAndEnabled() || broken_) return;
    release();
    pending_ = true;
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return getComponent<Rigidbody2D>(); }

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    rebuild();
}

void Joint2D::setEnableCollision(bool enable) {
    enableCollision_ = enable;
    rebuild();
}

void Joint2D::make() {
    Rigidbody2D* self = attachedRigidbody();
    Rigidbody2D* other = connectedBody_.get();
    // Returning here leaves pending_ set, so a later call can try again once the bodies exist.
    // Box2D cannot join a body to itself.
    if (!self || !self->body() || (other && !other->body()) || self == other) return;
    b2Body& connected = other ? *other->body() : *world_->groundBody();
    joint_ = create(world_->box2d(), connected, *self->body());
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    pending_ = false;
}

Vec2 Joint2D::reactionForce() const {
    // Box2D keeps impulses per step and wants the step rate to turn them into a force: with a step
    // of 0.02 s, 0.2 N·s is 10 N. The force is the one on body B, which create() makes this
    // object's body.
    if (joint_) return vec2(joint_->GetReactionForce(1.f / Time::FIXED_DELTA_TIME));
    return broken_ ? brokenForce_ : Vec2{};
}

float Joint2D::reactionTorque() const {
    if (joint_) return joint_->GetReactionTorque(1.f / Time::FIXED_DELTA_TIME);
    return broken_ ? brokenTorque_ : 0.f;
}

Joint2D::WorldAnchors Joint2D::resolveAnchors() {
    Rigidbody2D* other = connectedBody_.get();
    Vec2 self = transform().transformPoint(anchor_);
    // Automatic mode overwrites the stored anchor so that both anchors coincide. If this anchor is
    // at world (1, 0) and the other body sits unrotated and unscaled at (3, 0), the result is (-2,
    // 0). Without another body the connected anchor is a world position.
    if (autoConfigureConnectedAnchor_)
        connectedAnchor_ = other ? other->transform().inverseTransformPoint(self) : self;
    return {self, other ? other->transform().transformPoint(connectedAnchor_) : connectedAnchor_};
}

void Joint2D::setAnchor(Vec2 anchor) {
    anchor_ = anchor;
    rebuild();
}

void Joint2D::setConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    rebuild();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool on) {
    autoConfigureConnectedAnchor_ = on;
    rebuild();
}

// ---- HingeJoint2D

b2Joint* HingeJoint2D::create(b2World& world, b2Body& connected, b2Body& self) {
    auto [wa, wc] = resolveAnchors();
    b2RevoluteJointDef def;
    def.bodyA = &connected;
    def.bodyB = &self;
    def.localAnchorA = connected.GetLocalPoint(b2v(wc));
    def.localAnchorB = self.GetLocalPoint(b2v(wa));
    // Makes the pose at creation the zero angle: bodies at 30 and 10 degrees store 20, and
    // jointAngle() starts at 0. Limits count from that pose, so making the joint again moves their
    // zero.
    def.referenceAngle = self.GetAngle() - connected.GetAngle();
    def.collideConnected = enableCollision();
    auto* joint = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
    applyLimitsAndMotor(joint);
    return joint;
}

void HingeJoint2D::applyLimitsAndMotor(b2RevoluteJoint* joint) {
    if (!joint) return;
    // Box2D requires lower <= upper, so limits given as 30 and -10 become -10 to 30.
    float lo = std::min(limits_.min, limits_.max) * mathf::DEG2RAD;
    float hi = std::max(limits_.min, limits_.max) * mathf::DEG2RAD;
    joint->SetLimits(lo, hi);
    joint->EnableLimit(useLimits_);
    joint->SetMotorSpeed(motor_.motorSpeed * mathf::DEG2RAD);
    joint->SetMaxMotorTorque(motor_.maxMotorTorque);
    joint->EnableMotor(useMotor_);
}

// The cast holds because create() makes nothing but revolute joints. It passes null through, which
// applyLimitsAndMotor() ignores.
b2RevoluteJoint* HingeJoint2D::revolute() const { return static_cast<b2RevoluteJoint*>(joint()); }

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    applyLimitsAndMotor(revolute());
}

void HingeJoint2D::setLimits(JointAngleLimits2D limits) {
    limits_ = limits;
    applyLimitsAndMotor(revolute());
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    applyLimitsAndMotor(revolute());
}

void HingeJoint2D::setMotor(JointMotor2D motor) {
    motor_ = motor;
    applyLimitsAndMotor(revolute());
}

float HingeJoint2D::jointAngle() const {
    return revolute() ? revolute()->GetJointAngle() * mathf::RAD2DEG : 0.f;
}

float HingeJoint2D::jointSpeed() const {
    return revolute() ? revolute()->GetJointSpeed() * mathf::RAD2DEG : 0.f;
}

// ---- SpringJoint2D

b2Joint* SpringJoint2D::create(b2World& world, b2Body& connected, b2Body& self) {
    auto [wa, wc] = resolveAnchors();
    // Measured each time the joint is made, replacing any stored distance.
    if (autoConfigureDistance_) distance_ = Vec2::distance(wa, wc);
    b2DistanceJointDef def;
    def.bodyA = &connected;
    def.bodyB = &self;
    def.localAnchorA = connected.GetLocalPoint(b2v(wc));
    def.localAnchorB = self.GetLocalPoint(b2v(wa));
    // Coinciding anchors would give length 0, so the slop is the shortest length used.
    def.length = std::max(distance_, b2_linearSlop);
    def.collideConnected = enableCollision();
    auto* joint = static_cast<b2DistanceJoint*>(world.CreateJoint(&def));
    applySpring(joint);
    return joint;
}

void SpringJoint2D::applySpring(b2DistanceJoint* joint) {
    if (!joint) return;
    float length = std::max(distance_, b2_linearSlop);
    joint->SetLength(length);
    if (frequency_ > 0) {
        float stiffness = 0, damping = 0;
        // Stiffness depends on the masses of the two bodies at this moment. For an effective mass
        // of 1 kg, 1 Hz gives about 39.5 N/m, and a damping ratio of 0.5 gives about 6.28 N·s/m.
        b2LinearStiffness(stiffness, damping, frequency_, dampingRatio_, joint->GetBodyA(),
                          joint->GetBodyB());
        joint->SetStiffness(stiffness);
        joint->SetDamping(damping);
        joint->SetMinLength(0);
        joint->SetMaxLength(b2_maxFloat);
    } else {
        // A rod: no spring, the length is held exactly.
        joint->SetStiffness(0);
        joint->SetDamping(0);
        joint->SetMinLength(length);
        joint->SetMaxLength(length);
    }
}

b2DistanceJoint* SpringJoint2D::distanceJoint() const { return static_cast<b2DistanceJoint*>(joint()); }

void SpringJoint2D::setDistance(float distance) {
    distance_ = distance;
    // Otherwise the next make() would measure the anchors and overwrite the distance just set.
    autoConfigureDistance_ = false;
    applySpring(distanceJoint());
}

void SpringJoint2D::setAutoConfigureDistance(bool on) {
    autoConfigureDistance_ = on;
    // Measuring happens only in create(), so switching this on takes effect through a new joint.
    rebuild();
}

void SpringJoint2D::setFrequency(float hz) {
    // Crossing zero switches between spring and rod in applySpring().
    frequency_ = hz;
    applySpring(distanceJoint());
}

void SpringJoint2D::setDampingRatio(float ratio) {
    // Without a positive frequency the ratio is stored but has no effect, since the rod branch
    // sets damping to 0.
    dampingRatio_ = ratio;
    applySpring(distanceJoint());
}
