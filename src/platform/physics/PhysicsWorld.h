#pragma once
// The physics world of the engine (reach it with Engine::get().system<PhysicsWorld>()).
//
// Each fixed step (0.02 s, after every fixedUpdate):
//  1. bodies and static colliders whose transform game code moved are teleported there; joints
//     waiting for their bodies are made; force areas push the bodies inside;
//  2. Box2D steps (8 velocity and 3 position iterations);
//  3. transforms follow their bodies; overloaded joints break; particle systems advance;
//  4. the notifications buffered during the step are delivered, in the order Box2D reported them:
//     trigger and collision enters and exits, then trigger stays (every overlapping pair, every
//     step, the step of entering included), joint breaks, particle hits.
// Notifications go to every component of the collider's object (active objects only; components
// and objects marked for destruction are skipped). Exits caused by disabling or removing a
// collider are delivered as soon as it leaves the world; the removed side hears nothing.
// Changing a collider's shape or a body's type while touching keeps the contact: no exit/enter.
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"

class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;

inline b2Vec2 b2v(Vec2 v) { return {v.x, v.y}; }
inline Vec2 vec2(const b2Vec2& v) { return {v.x, v.y}; }

// Something that advances with the physics step, after Box2D has stepped (particle systems).
class PhysicsStepParticipant {
public:
    virtual ~PhysicsStepParticipant() = default;
    virtual void physicsStep(float dt) = 0;
};

class PhysicsWorld : public EngineSystem {
public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;
    static constexpr Vec2 DEFAULT_GRAVITY{0, -9.81f};

    PhysicsWorld();
    ~PhysicsWorld() override;

    void fixedStep(float dt) override;
    // With no body, collider or joint left (the game keeps none across scenes), the next scene
    // gets a new Box2D world (with the same gravity), so that it plays as in a fresh engine.
    void sceneCleared() override;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    std::int64_t stepCount() const { return steps_; }

    std::vector<Collider2D*> overlapPointAll(Vec2 point) const;
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance) const;
    // The first solid (non-trigger) collider crossed going from `from` to `to`.
    RaycastHit2D linecastSolid(Vec2 from, Vec2 to) const;

    // A particle of the system on `system` hit `collider`; heard by the collider's object at the
    // next delivery (several hits of one system on one collider in a step make one notification).
    void reportParticleHit(GameObject& system, Collider2D& collider);
    void addParticipant(PhysicsStepParticipant* participant);
    void removeParticipant(PhysicsStepParticipant* participant);

    // Delivers what is buffered, unless a step or a delivery is under way (then it follows).
    void deliver();

    b2World& box2d() { return *world_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;

    struct PairKey {
        std::uint64_t a, b;  // collider serials, a < b
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        Ref<Collider2D> a, b;
        int touching = 0;  // fixture contacts between the two
        bool trigger = false;
        int graceSteps = 0;  // while suspended: steps left for the contact to come back
    };
    enum class Kind {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionExit,
        JointBreak,
        ParticleHit
    };
    struct Event {
        explicit Event(Kind k, Ref<Collider2D> a_ = {}, Ref<Collider2D> b_ = {}, PairKey key_ = {})
            : kind(k), a(a_), b(b_), key(key_) {}
        Kind kind;
        Ref<Collider2D> a, b;
        PairKey key;
        std::vector<ContactPoint2D> contacts;  // normals from a towards b
        Vec2 relativeVelocity;                 // b's velocity minus a's
        Ref<Joint2D> joint;
        Ref<GameObject> system;
    };
    struct NewContact {
        std::size_t event;
        bool flipped;  // the contact's fixture A belongs to the event's b
        float normalImpulse[b2_maxManifoldPoints] = {};
        float tangentImpulse[b2_maxManifoldPoints] = {};
    };

    class Listener : public b2ContactListener, public b2DestructionListener {
    public:
        explicit Listener(PhysicsWorld& w) : w_(w) {}
        void BeginContact(b2Contact* contact) override { w_.beginContact(contact); }
        void EndContact(b2Contact* contact) override { w_.endContact(contact); }
        void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
            w_.postSolve(contact, impulse);
        }
        void SayGoodbye(b2Joint* joint) override;
        void SayGoodbye(b2Fixture* fixture) override;

    private:
        PhysicsWorld& w_;
    };

    void beginContact(b2Contact* contact);
    void endContact(b2Contact* contact);
    void postSolve(b2Contact* contact, const b2ContactImpulse* impulse);
    static PairKey keyOf(const Collider2D& x, const Collider2D& y);

    void syncBeforeStep(float dt);
    void makePendingJoints();
    void applyEffectors();
    void syncAfterStep();
    void finishNewContacts();
    void breakJoints(float dt);
    void addStays();
    void flushParticleHits();
    void dispatch(const Event& e);
    void sendCollision(const Event& e, bool toA);

    b2Body* groundBody() const { return ground_; }
    // Called after anything outside a step that may have ended contacts.
    void afterChange() { deliver(); }

    template <class T>
    static void erase(std::vector<T*>& list, T* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    void makeWorld(Vec2 gravity);

    std::unique_ptr<b2World> world_;
    Listener listener_;
    b2Body* ground_ = nullptr;
    std::int64_t steps_ = 0;
    bool stepping_ = false;
    bool delivering_ = false;

    std::vector<Rigidbody2D*> bodies_;          // in creation order
    std::vector<Collider2D*> staticColliders_;  // colliders with a body of their own
    std::vector<Joint2D*> joints_;
    std::vector<PhysicsStepParticipant*> participants_;

    std::map<PairKey, Pair> pairs_;
    // Pairs whose last contact went while a shape was being remade or a body changed type; they
    // end only if the shapes do not touch again within SUSPEND_STEPS steps (Box2D may take two
    // steps to find the new contact).
    static constexpr int SUSPEND_STEPS = 2;
    std::map<PairKey, Pair> suspended_;
    std::unordered_map<b2Contact*, NewContact> newContacts_;
    std::vector<Event> events_;
    std::vector<std::pair<Ref<GameObject>, Ref<Collider2D>>> particleHits_;
};
