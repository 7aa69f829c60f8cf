/*
 * Keeps a Box2D world in step with the scene's bodies, colliders and joints, and turns its
 * contacts into component notifications. fixedStep() copies outside transform edits in, makes
 * waiting joints, applies area effectors, steps Box2D and copies poses back. Box2D locks its world
 * during a step, so the contact callbacks only record, in pairs_, suspended_, newContacts_ and
 * events_; deliver() calls the handlers once stepping is over. Entries of pairs_ count touching
 * fixtures, so colliders made of several shapes enter and leave once. Lists from point and ray
 * queries are ordered with the help of collider serials, which keeps results repeatable.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
// The fixture's user data holds the address of its collider; a fixture without one gives null,
// which the contact callbacks check for.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Calls fn for every component of `object` that may hear notifications, stopping if the object
// goes inactive on the way.
template <class Fn>
void sendTo(GameObject& object, Fn&& fn) {
    if (!object.activeInHierarchy() || object.isDestroying()) return;
    // A snapshot of references, since a handler may add or destroy components: added ones are not
    // called for this event, and destroyed ones are skipped below.
    std::vector<Ref<Component>> targets;
    targets.reserve(object.components().size());
    for (auto& c : object.components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        if (!object.activeInHierarchy() || object.isDestroying()) return;
        if (Component* c = ref.get(); c && !c->isDestroying()) fn(*c);
    }
}

// Counts ancestors: 0 for a root, 2 for a grandchild. syncAfterStep() sorts bodies by it.
int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}
}  // namespace

PhysicsWorld::PhysicsWorld() : listener_(*this) { makeWorld(DEFAULT_GRAVITY); }

void PhysicsWorld::makeWorld(Vec2 gravity) {
    world_ = std::make_unique<b2World>(b2v(gravity));
    world_->SetContactListener(&listener_);
    world_->SetDestructionListener(&listener_);
    // A default b2BodyDef is a static body at the origin without rotation, so a world point has
    // the same coordinates in this body's local space.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
}

// Does nothing while a body, static collider or joint is registered, because those hold pointers
// into the current Box2D world. Gravity is read from the old world first, so it carries over.
void PhysicsWorld::sceneCleared() {
    // Box2D's world keeps the history of what was in it (its proxy tree, its free lists), and the
    // order in which it finds new contacts follows it; a new world finds them as a fresh engine does.
    if (bodies_.empty() && staticColliders_.empty() && joints_.empty()) makeWorld(gravity());
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first; anything still here forgets the world before it goes.
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->world_ = nullptr;
        rb->colliders_.clear();
    }
    for (Collider2D* c : staticColliders_) {
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->world_ = nullptr;
    }
    for (Joint2D* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
    }
    // Detached so that nothing calls back into this object while the Box2D world is destroyed.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return vec2(world_->GetGravity()); }
void PhysicsWorld::setGravity(Vec2 gravity) { world_->SetGravity(b2v(gravity)); }

// Puts the lower serial first, so both orders of a pair share one key: serials 7 and 3 give {3, 7}
// either way round.
PhysicsWorld::PairKey PhysicsWorld::keyOf(const Collider2D& x, const Collider2D& y) {
    return x.serial() < y.serial() ? PairKey{x.serial(), y.serial()} : PairKey{y.serial(), x.serial()};
}

// ---- Box2D callbacks: they only record.

void PhysicsWorld::beginContact(b2Contact* contact) {
    Collider2D* x = colliderOf(contact->GetFixtureA());
    Collider2D* y = colliderOf(contact->GetFixtureB());
    if (!x || !y || x == y) return;
    PairKey key = keyOf(*x, *y);
    auto [it, fresh] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    // Counts touching fixture pairs, not colliders: when three shapes of one collider reach
    // another, the count goes from 0 to 3 and only the first gets past this line to make an event.
    if (pair.touching++ > 0) return;
    // Box2D's fixture order is not the pair's order. If fixture A belongs to serial 9 and B to
    // serial 4, the contact is flipped: a is 4, b is 9, and finishNewContacts() must negate the
    // normal to make it point from a to b.
    bool flipped = x->serial() > y->serial();
    Collider2D* a = flipped ? y : x;
    Collider2D* b = flipped ? x : y;
    pair.a = a;
    pair.b = b;
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    if (auto s = suspended_.find(key); s != suspended_.end()) {
        suspended_.erase(s);  // the remade shape touches again: the contact goes on
        return;
    }
    Event e{pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, a, b, key};
    if (!pair.trigger) {
        b2Body* ba = flipped ? contact->GetFixtureB()->GetBody() : contact->GetFixtureA()->GetBody();
        b2Body* bb = flipped ? contact->GetFixtureA()->GetBody() : contact->GetFixtureB()->GetBody();
        // Velocity of b as seen from a, taken as the contact begins, before the solver has
        // answered it.
        e.relativeVelocity = vec2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
        // The event is kept by index because events_ can grow during the step; postSolve() and
        // finishNewContacts() fill in impulses and points later.
        newContacts_[contact] = NewContact{events_.size(), flipped};
    }
    events_.push_back(std::move(e));
}

void PhysicsWorld::endContact(b2Contact* contact) {
    // Box2D may free the contact after this call, so its pointer must not wait here for
    // finishNewContacts(). An enter event already queued stays, but then gets no contact points.
    newContacts_.erase(contact);
    Collider2D* x = colliderOf(contact->GetFixtureA());
    Collider2D* y = colliderOf(contact->GetFixtureB());
    if (!x || !y || x == y) return;
    PairKey key = keyOf(*x, *y);
    auto it = pairs_.find(key);
    // Other fixtures of the two colliders still touch: the pair goes on and no exit is recorded.
    if (it == pairs_.end() || --it->second.touching > 0) return;
    Pair pair = std::move(it->second);
    pairs_.erase(it);
    // The exit is held back: the pair waits in suspended_, where beginContact() removes it
    // silently if the colliders touch again, and fixedStep() turns it into an exit event when its
    // steps run out.
    if (x->suspendExits_ || y->suspendExits_) {
        pair.graceSteps = SUSPEND_STEPS;
        suspended_[key] = std::move(pair);
        return;
    }
    events_.emplace_back(pair.trigger ? Kind::TriggerExit : Kind::CollisionExit, pair.a, pair.b, key);
}

void PhysicsWorld::postSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    if (newContacts_.empty()) return;
    auto it = newContacts_.find(contact);
    if (it == newContacts_.end()) return;
    for (int i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i) {
        // Box2D can report the same contact more than once in a step, so the strongest normal
        // impulse is kept; the tangent impulse is the last one reported.
        it->second.normalImpulse[i] = std::max(it->second.normalImpulse[i], impulse->normalImpulses[i]);
        it->second.tangentImpulse[i] = impulse->tangentImpulses[i];
    }
}

void PhysicsWorld::Listener::SayGoodbye(b2Joint* joint) {
    // A body went and took the joint with it: the joint waits until it is connected again.
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        // Box2D frees the joint itself, so the pointer is dropped here. Clearing pending_ keeps
        // makePendingJoints() from making the joint again while a body is missing.
        j->joint_ = nullptr;
        j->pending_ = false;
    }
}

void PhysicsWorld::Listener::SayGoodbye(b2Fixture* fixture) {
    // Reached when Box2D destroys a body with its fixtures; without this the collider would keep
    // pointers to freed fixtures.
    if (Collider2D* c = colliderOf(fixture)) erase(c->fixtures_, fixture);
}

// ---- The step.

void PhysicsWorld::fixedStep(float dt) {
    // While this is set deliver() returns at once, so events raised during the step stay queued
    // until the end.
    stepping_ = true;
    syncBeforeStep(dt);
    makePendingJoints();
    applyEffectors();
    world_->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    ++steps_;
    syncAfterStep();
    // Has to follow Step(), which produces the impulses, and come before anything that could
    // destroy a contact named in newContacts_.
    finishNewContacts();
    // Suspended pairs that did not touch again in time have ended.
    for (auto it = suspended_.begin(); it != suspended_.end();) {
        // Counted after the step, so a pair with graceSteps 2 drops to 1 after the first step and
        // ends after the second.
        if (--it->second.graceSteps > 0) {
            ++it;
            continue;
        }
        events_.emplace_back(it->second.trigger ? Kind::TriggerExit : Kind::CollisionExit, it->second.a,
                             it->second.b, it->first);
        it = suspended_.erase(it);
    }
    breakJoints(dt);
    addStays();
    // The size is read again each turn, so a participant added by physicsStep() is still stepped
    // in this pass.
    for (std::size_t i = 0; i < participants_.size(); ++i) participants_[i]->physicsStep(dt);
    stepping_ = false;
    deliver();
}

void PhysicsWorld::syncBeforeStep(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body->IsEnabled()) continue;
        std::uint64_t stamp = rb->transform().changeStamp();
        // A stamp other than the one last synced means that something else moved the transform, so
        // its pose overrides the body's.
        if (stamp != rb->syncedStamp_) {
            Transform& t = rb->transform();
            body->SetTransform(b2v(t.position()), t.rotation() * mathf::DEG2RAD);
            body->SetAwake(true);
            rb->syncedStamp_ = stamp;
            // Box2D shapes carry no scale, so a new scale needs the fixtures built again. The loop
            // runs over a copy, so changes to the list during build() cannot upset it.
            for (Collider2D* c : std::vector<Collider2D*>(rb->colliders_))
                if (c->transform().lossyScale() != c->builtScale_) c->build();
        }
        if (rb->movePosition_ || rb->moveRotation_) {
            rb->velocityBeforeMove_ = vec2(body->GetLinearVelocity());
            rb->angularVelocityBeforeMove_ = body->GetAngularVelocity();
            // A requested move becomes the velocity that covers the gap in one step, so the body
            // travels there through the solver. With dt 0.02, going from x 1 to 1.5 takes 0.5 /
            // 0.02 = 25 units per second. syncAfterStep() puts the old velocity back. dt must be
            // above zero.
            float inv = 1.f / dt;
            if (rb->movePosition_)
                body->SetLinearVelocity(b2v((*rb->movePosition_ - vec2(body->GetPosition())) * inv));
            if (rb->moveRotation_) {
                float target = *rb->moveRotation_ * mathf::DEG2RAD;
                body->SetAngularVelocity((target - body->GetAngle()) * inv);
            }
            body->SetAwake(true);
        }
    }
    for (Collider2D* c : std::vector<Collider2D*>(staticColliders_)) {
        std::uint64_t stamp = c->transform().changeStamp();
        if (stamp == c->syncedStamp_) continue;
        if (c->transform().lossyScale() != c->builtScale_) {
            c->build();
        } else {
            Transform& t = c->transform();
            c->ownBody_->SetTransform(b2v(t.position()), t.rotation() * mathf::DEG2RAD);
            c->syncedStamp_ = stamp;
        }
    }
}

void PhysicsWorld::makePendingJoints() {
    for (Joint2D* j : joints_)
        if (j->pending_) j->make();
}

void PhysicsWorld::applyEffectors() {
    // Each body once per effector and step, in pair order (deterministic).
    std::vector<std::pair<AreaEffector2D*, Rigidbody2D*>> done;
    // These are the pairs known before Step(), so a body that enters an area during this step
    // first feels the effector in the next one.
    for (auto& [key, pair] : pairs_) {
        if (!pair.trigger) continue;
        Collider2D* a = pair.a.get();
        Collider2D* b = pair.b.get();
        if (!a || !b) continue;
        // Either collider may be the area, or both, so the pair is tried both ways round.
        for (auto [area, other] : {std::pair{a, b}, std::pair{b, a}}) {
            if (!area->isTrigger()) continue;
            auto* effector = area->getComponent<AreaEffector2D>();
            Rigidbody2D* rb = other->attachedRigidbody();
            if (!effector || !effector->isActiveAndEnabled() || !rb ||
                rb->bodyType() != RigidbodyType2D::Dynamic)
                continue;
            // A body with several colliders in the area appears in several pairs; without this
            // check the force would be added for each of them.
            if (std::find(done.begin(), done.end(), std::pair{effector, rb}) != done.end()) continue;
            done.emplace_back(effector, rb);
            b2Body* body = rb->body_;
            Vec2 force = effector->forceDirection() * effector->forceMagnitude;
            // Multiplying by mass makes the slowdown independent of it: mass 2, speed 3 and drag
            // 0.5 give a force of 3 against the motion, a deceleration of 1.5.
            if (effector->drag > 0)
                force -= vec2(body->GetLinearVelocity()) * (effector->drag * body->GetMass());
            body->ApplyForceToCenter(b2v(force), true);
            if (effector->angularDrag > 0)
                body->ApplyTorque(-body->GetAngularVelocity() * effector->angularDrag * body->GetInertia(),
                                  true);
        }
    }
}

void PhysicsWorld::syncAfterStep() {
    std::vector<std::pair<int, Rigidbody2D*>> moved;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (rb->movePosition_ || rb->moveRotation_) {
            // The velocity set in syncBeforeStep() was only a means to reach the target, so the
            // one from before the move returns.
            if (rb->movePosition_) body->SetLinearVelocity(b2v(rb->velocityBeforeMove_));
            if (rb->moveRotation_) body->SetAngularVelocity(rb->angularVelocityBeforeMove_);
            rb->movePosition_.reset();
            rb->moveRotation_.reset();
        }
        // Sleeping, static and disabled bodies were not moved by the step, so their transforms are
        // left alone.
        if (body->IsEnabled() && body->IsAwake() && body->GetType() != b2_staticBody)
            moved.emplace_back(depthOf(rb->gameObject()), rb);
    }
    // Parents first, so a body below another body ends where its own body is.
    std::stable_sort(moved.begin(), moved.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, rb] : moved) {
        Transform& t = rb->transform();
        t.setPosition(vec2(rb->body_->GetPosition()));
        t.setRotation(rb->body_->GetAngle() * mathf::RAD2DEG);
    }
    // Stamps are read once all poses are written; otherwise the next syncBeforeStep() would take
    // these writes for outside edits.
    for (auto& [depth, rb] : moved) rb->syncedStamp_ = rb->transform().changeStamp();
}

void PhysicsWorld::finishNewContacts() {
    // Each entry fills its own event by index, so the order of newContacts_ has no effect on the
    // order of delivery.
    for (auto& [contact, info] : newContacts_) {
        Event& e = events_[info.event];
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        Vec2 normal = vec2(wm.normal) * (info.flipped ? -1.f : 1.f);
        int n = contact->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i)
            e.contacts.push_back({vec2(wm.points[i]), normal, info.normalImpulse[i], info.tangentImpulse[i]});
    }
    newContacts_.clear();
}

void PhysicsWorld::breakJoints(float dt) {
    float inv = 1.f / dt;
    for (Joint2D* j : joints_) {
        if (!j->joint_) continue;
        // Box2D turns the step's impulse into a force with 1 / dt: an impulse of 0.5 at dt 0.02 is
        // 25 N. An infinite limit is not exceeded by any finite force.
        Vec2 force = vec2(j->joint_->GetReactionForce(inv));
        float torque = j->joint_->GetReactionTorque(inv);
        if (force.length() <= j->breakForce_ && std::fabs(torque) <= j->breakTorque_) continue;
        // Stored before release(), as the Box2D joint they are read from does not outlast the
        // break.
        j->brokenForce_ = force;
        j->brokenTorque_ = torque;
        j->broken_ = true;
        j->release();
        Event e{Kind::JointBreak};
        e.joint = j;
        events_.push_back(std::move(e));
    }
}

void PhysicsWorld::addStays() {
    // Runs after the step's enter events are queued, so a new trigger pair hears enter and then
    // stay. Suspended pairs are not in pairs_ and get no stay.
    for (auto& [key, pair] : pairs_)
        if (pair.trigger) events_.emplace_back(Kind::TriggerStay, pair.a, pair.b, key);
}

void PhysicsWorld::reportParticleHit(GameObject& system, Collider2D& collider) {
    // Many particles of one system may hit the same collider between two deliveries; they are
    // reported as a single hit.
    for (auto& [s, c] : particleHits_)
        if (s.get() == &system && c.get() == &collider) return;
    particleHits_.emplace_back(&system, &collider);
}

void PhysicsWorld::flushParticleHits() {
    for (auto& [system, collider] : particleHits_) {
        Event e{Kind::ParticleHit, collider, nullptr};
        e.system = system;
        events_.push_back(std::move(e));
    }
    particleHits_.clear();
}

void PhysicsWorld::addParticipant(PhysicsStepParticipant* participant) {
    participants_.push_back(participant);
}
void PhysicsWorld::removeParticipant(PhysicsStepParticipant* participant) {
    erase(participants_, participant);
}

// ---- Delivery.

void PhysicsWorld::deliver() {
    // A call from inside a handler returns here, and the loop already running picks up whatever
    // was queued.
    if (stepping_ || delivering_) return;
    flushParticleHits();
    delivering_ = true;
    // Handlers may add events (a collider they disable ends its contacts); they are heard too.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        // Moved out first, because a handler may add to events_ and so invalidate a reference into
        // it.
        Event e = std::move(events_[i]);
        dispatch(e);
    }
    events_.clear();
    delivering_ = false;
}

void PhysicsWorld::dispatch(const Event& e) {
    switch (e.kind) {
        case Kind::TriggerStay:
            // A handler earlier in this delivery may have ended the pair, and a stay must not be
            // heard after that.
            if (!pairs_.contains(e.key)) return;
            [[fallthrough]];
        case Kind::TriggerEnter:
        case Kind::TriggerExit: {
            Collider2D* a = e.a.get();
            Collider2D* b = e.b.get();
            if (!a || !b) return;
            auto call = [&](Collider2D& other) {
                return [&e, &other](Component& c) {
                    if (e.kind == Kind::TriggerEnter)
                        c.onTriggerEnter2D(other);
                    else if (e.kind == Kind::TriggerStay)
                        c.onTriggerStay2D(other);
                    else
                        c.onTriggerExit2D(other);
                };
            };
            sendTo(a->gameObject(), call(*b));
            // The handlers on a's side may have destroyed either collider, so both are looked up
            // again before b's side is told.
            if (e.b.get() && e.a.get()) sendTo(b->gameObject(), call(*a));
            return;
        }
        case Kind::CollisionEnter:
        case Kind::CollisionExit:
            sendCollision(e, true);
            sendCollision(e, false);
            return;
        case Kind::JointBreak: {
            Joint2D* j = e.joint.get();
            if (!j) return;
            GameObject& o = j->gameObject();
            sendTo(o, [&](Component& c) {
                if (Joint2D* alive = e.joint.get()) c.onJointBreak2D(*alive);
            });
            // Happens even when the object is inactive and sendTo() reached no one.
            GameObject::destroy(e.joint.get());
            return;
        }
        case Kind::ParticleHit: {
            Collider2D* hit = e.a.get();
            GameObject* system = e.system.get();
            if (!hit || !system) return;
            sendTo(hit->gameObject(), [&](Component& c) {
                if (GameObject* s = e.system.get()) c.onParticleCollision(*s);
            });
            return;
        }
    }
}

// Builds one side's view of the event. If b falls at (0, -5) onto a resting a, then a hears (0,
// -5) and b hears (0, 5). Only enter events carry contact points.
void PhysicsWorld::sendCollision(const Event& e, bool toA) {
    Collider2D* self = (toA ? e.a : e.b).get();
    Collider2D* other = (toA ? e.b : e.a).get();
    if (!self || !other) return;
    Collision2D collision;
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = other->attachedRigidbody();
    collision.otherRigidbody = self->attachedRigidbody();
    collision.gameObject = &other->gameObject();
    collision.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
    collision.contacts = e.contacts;
    // Stored normals point from a to b; each side hears them pointing at itself.
    if (toA)
        for (auto& p : collision.contacts) p.normal = -p.normal;
    bool enter = e.kind == Kind::CollisionEnter;
    sendTo(self->gameObject(), [&](Component& c) {
        // The collision holds plain pointers, so the remaining components are not called once a
        // handler has destroyed either collider.
        if (!e.a.get() || !e.b.get()) return;
        if (enter)
            c.onCollisionEnter2D(collision);
        else
            c.onCollisionExit2D(collision);
    });
}

// ---- Queries.

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point) const {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(p)) found.push_back(colliderOf(f));
            return true;
        }
    } q;
    q.p = b2v(point);
    // A tiny box around the point finds candidates in the broad phase; TestPoint() then decides on
    // the exact shape.
    b2AABB box;
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&q, box);
    auto& out = q.found;
    // A collider with several fixtures can be found several times. unique() removes only
    // neighbouring duplicates, so the sort must come first.
    std::sort(out.begin(), out.end(), [](Collider2D* x, Collider2D* y) { return x->serial() < y->serial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {
// Stands in for longer and infinite rays, since an infinite length would not give a usable end
// point.
constexpr float MAX_RAY = 1e5f;
}

std::vector<RaycastHit2D> PhysicsWorld::raycastAll(Vec2 origin, Vec2 direction, float distance) const {
    std::vector<RaycastHit2D> hits;
    Vec2 dir = direction.normalized();
    bool isPoint = dir == Vec2{} || !(distance > 0);
    // Box2D's ray cast does not report a solid shape the ray starts in, so those colliders are
    // added first at distance 0.
    for (Collider2D* c : overlapPointAll(origin)) hits.push_back({c, origin, -dir, 0, 0});
    if (!isPoint) {
        float length = std::min(distance, MAX_RAY);
        struct Cast : b2RayCastCallback {
            std::vector<RaycastHit2D>* hits;
            float length;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                                float fraction) override {
                Collider2D* c = colliderOf(f);
                // Keeps one hit per collider, the nearest: fixtures are reported in no set order,
                // so a later one at 2 replaces an earlier one at 5. A collider already hit at
                // distance 0 stays as it is.
                for (auto& h : *hits)
                    if (h.collider == c) {
                        if (fraction * length < h.distance)
                            h = {c, vec2(point), vec2(normal), fraction * length, fraction};
                        return 1;
                    }
                hits->push_back({c, vec2(point), vec2(normal), fraction * length, fraction});
                // Returning 1 leaves the ray at full length, so hits behind this one are reported
                // too.
                return 1;
            }
        } cast;
        cast.hits = &hits;
        cast.length = length;
        world_->RayCast(&cast, b2v(origin), b2v(origin + dir * length));
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->serial() < y.collider->serial();
    });
    return hits;
}

RaycastHit2D PhysicsWorld::linecastSolid(Vec2 from, Vec2 to) const {
    struct Cast : b2RayCastCallback {
        RaycastHit2D hit;
        float length;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            // Returning -1 makes Box2D ignore the fixture and go on, so triggers do not block the
            // line.
            if (f->IsSensor()) return -1;
            hit = {colliderOf(f), vec2(point), vec2(normal), fraction * length, fraction};
            // Cuts the ray off at this hit, so only nearer fixtures can still be reported and the
            // last one stored is the nearest.
            return fraction;
        }
    } cast;
    Vec2 d = to - from;
    cast.length = d.length();
    // Two equal points make no ray for Box2D to cast, so the result is an empty hit.
    if (cast.length <= 0) return {};
    world_->RayCast(&cast, b2v(from), b2v(to));
    return cast.hit;
}
