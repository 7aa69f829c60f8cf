/*
 * Ties a component to one Box2D body and keeps the two in step. The fields hold the settings.
 * Setters store a value and also pass it to the body if there is one, so settings made before
 * awake are used when the body is created. awake makes the body disabled, refreshEnabled alone
 * switches it on or off, and releaseBody destroys it. Angles are degrees on this side and radians
 * in Box2D. Code that moves both transform and body records the transform's change stamp, which
 * marks them as matching.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

REGISTER_COMPONENT(Rigidbody2D);

namespace {
b2BodyType toB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() { releaseBody(false); }

// The body is built from the stored fields. Its user data holds this component's address, so the
// component must not move in memory while the body exists.
void Rigidbody2D::awake() {
    world_ = &Engine::get().system<PhysicsWorld>();
    Transform& t = transform();
    b2BodyDef def;
    def.type = toB2(bodyType_);
    def.position = b2v(t.position());
    def.angle = t.rotation() * mathf::DEG2RAD;
    def.linearVelocity = b2v(velocity_);
    def.angularVelocity = angularVelocity_ * mathf::DEG2RAD;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.enabled = false;  // onEnable lets it in
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->box2d().CreateBody(&def);
    syncedStamp_ = t.changeStamp();
    world_->bodies_.push_back(this);
    applyMass();
    // Colliders that came first went static; they belong to this body now.
    for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>(true))
        if (c->inWorld_) c->build();
}

void Rigidbody2D::onEnable() {
    if (!body_) return;
    Transform& t = transform();
    // The transform may have moved while the component was off. The body is placed before it is
    // enabled, so that its contacts start from the right spot.
    body_->SetTransform(b2v(t.position()), t.rotation() * mathf::DEG2RAD);
    syncedStamp_ = t.changeStamp();
    refreshEnabled();
}

void Rigidbody2D::onDisable() { refreshEnabled(); }

void Rigidbody2D::onDestroy() { releaseBody(true); }

void Rigidbody2D::refreshEnabled() {
    if (!body_) return;
    bool on = simulated_ && isActiveAndEnabled();
    if (body_->IsEnabled() == on) return;
    body_->SetEnabled(on);
    // Disabling a body makes Box2D end its contacts, so the resulting exits may be waiting for
    // delivery.
    if (!on) world_->afterChange();
}

void Rigidbody2D::releaseBody(bool rehomeColliders) {
    if (!body_) return;
    // A copy, because detach and attach change colliders_ while these loops run.
    std::vector<Collider2D*> colliders = colliders_;
    for (Collider2D* c : colliders) c->releaseFixtures();
    // Saved while the body still exists; velocity() and angularVelocity() answer from the fields
    // afterwards.
    velocity_ = vec2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * mathf::RAD2DEG;
    world_->box2d().DestroyBody(body_);
    body_ = nullptr;
    PhysicsWorld::erase(world_->bodies_, this);
    // Colliders left behind (this body was removed, not its object) go static or to a parent body.
    // From a destructor nothing is delivered: the objects around may be half gone.
    if (!rehomeColliders) return;
    for (Collider2D* c : colliders)
        if (c->inWorld_ && !c->isDestroying()) c->build();
    world_->afterChange();
}

void Rigidbody2D::attach(Collider2D* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
        colliders_.push_back(collider);
}

void Rigidbody2D::detach(Collider2D* collider) { PhysicsWorld::erase(colliders_, collider); }

// Scales the inertia computed from the shapes to the wanted mass. With shapes of mass 2 and
// inertia 0.5 and mass_ = 3, k is 1.5 and the inertia becomes 0.75; the centre of mass stays.
// Without shape mass, or with mass_ at zero or below, the centre goes to the body's origin and the
// inertia to zero.
void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Fixtures have density 1: the shape gives the distribution, the mass field the amount.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0 && mass_ > 0) {
        float k = mass_ / md.mass;
        md.I *= k;
    } else {
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::applyMaterial() {
    for (Collider2D* c : colliders_) c->applyMaterial();
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    if (!body_) return;
    // Box2D remakes the contacts of a body whose type changes; they go on.
    for (Collider2D* c : colliders_) c->suspendExits_ = true;
    body_->SetType(toB2(type));
    // Box2D ends the old contacts inside SetType, so the flag covers just that call. Later
    // separations must count as real exits again.
    for (Collider2D* c : colliders_) c->suspendExits_ = false;
    // SetType recomputes the mass from the shapes' density, which would drop mass_.
    applyMass();
}

// Passing false makes a static body dynamic too.
void Rigidbody2D::setIsKinematic(bool kinematic) {
    setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    refreshEnabled();
}

void Rigidbody2D::setMass(float mass) {
    mass_ = mass;
    applyMass();
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // SetFixedRotation also resets the mass data, so mass_ has to be applied again.
    applyMass();
}

// The body's value wins while it exists, since a step changes the body and not necessarily the
// field.
Vec2 Rigidbody2D::velocity() const { return body_ ? vec2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2v(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * mathf::RAD2DEG : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * mathf::DEG2RAD);
}

Vec2 Rigidbody2D::position() const { return body_ ? vec2(body_->GetPosition()) : transform().position(); }

void Rigidbody2D::setPosition(Vec2 world) {
    transform().setPosition(world);
    if (!body_) return;
    body_->SetTransform(b2v(world), body_->GetAngle());
    // SetTransform does not wake a sleeping body, which would otherwise stay where it was put even
    // with nothing under it.
    body_->SetAwake(true);
    // Read after the transform was set, so that this move is not taken for one by game code and
    // applied a second time.
    syncedStamp_ = transform().changeStamp();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * mathf::RAD2DEG : transform().rotation();
}

void Rigidbody2D::setRotation(float degrees) {
    transform().setRotation(degrees);
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * mathf::DEG2RAD);
    body_->SetAwake(true);
    syncedStamp_ = transform().changeStamp();
}

Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? vec2(body_->GetWorldCenter()) : position(); }

void Rigidbody2D::setSharedMaterial(std::optional<PhysicsMaterial2D> material) {
    sharedMaterial_ = std::move(material);
    applyMaterial();
}

// Without a body the push is lost, not stored. The true argument wakes a sleeping body, which
// would otherwise ignore it.
void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(b2v(force), true);
    else
        body_->ApplyForceToCenter(b2v(force), true);
}

// A point away from the centre of mass also turns the body: a force of (0, 10) applied 2 units to
// its right adds a torque of 20, counter-clockwise.
void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(b2v(force), b2v(worldPoint), true);
    else
        body_->ApplyForce(b2v(force), b2v(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

// Only the target is stored, so position() is unchanged right after the call, and a second call
// before the target is used replaces the first.
void Rigidbody2D::movePosition(Vec2 world) { movePosition_ = world; }
void Rigidbody2D::moveRotation(float degrees) { moveRotation_ = degrees; }

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}
