/*
 * Supports a simple loop: place objects with box and ball, attach a Recorder to those whose
 * callbacks matter, advance the world with steps, then read the recorded lines. A line identifies
 * the other object by name alone, so objects in one scene need distinct names for count to tell
 * them apart. Nothing here clears a Recorder, so its counts run from the moment it was added.
 */
#pragma once
// Small worlds for the physics tests: bodies and colliders made in code, a recorder of the
// notifications an object hears, and direct physics steps.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

// Writes what its object hears: "enter:other", "stay:other", "exit:other", "hit:other",
// "left:other", "break", "particle:system".
class Recorder : public Component {
public:
    std::vector<std::string> heard;
    std::vector<Collision2D> collisions;
    std::function<void(const Collision2D&)> onHit;

    int count(const std::string& line) const {
        int n = 0;
        for (auto& h : heard) n += h == line;
        return n;
    }
    void onTriggerEnter2D(Collider2D& o) override { heard.push_back("enter:" + o.name()); }
    void onTriggerStay2D(Collider2D& o) override { heard.push_back("stay:" + o.name()); }
    void onTriggerExit2D(Collider2D& o) override { heard.push_back("exit:" + o.name()); }
    // The line and the copy are stored before onHit runs, so a handler that deactivates or
    // destroys objects still leaves a full record.
    void onCollisionEnter2D(const Collision2D& c) override {
        heard.push_back("hit:" + c.gameObject->name());
        collisions.push_back(c);
        if (onHit) onHit(c);
    }
    void onCollisionExit2D(const Collision2D& c) override { heard.push_back("left:" + c.gameObject->name()); }
    void onJointBreak2D(Joint2D&) override { heard.push_back("break"); }
    void onParticleCollision(GameObject& system) override { heard.push_back("particle:" + system.name()); }
};

class PhysicsTest : public EngineFixture {
protected:
    PhysicsWorld& world() { return engine().system<PhysicsWorld>(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world().fixedStep(Time::FIXED_DELTA_TIME);
    }

    // The position is the centre and the size the full extent: {0, -0.5} with {10, 1} puts the top
    // face at y = 0. There is no rigidbody until a test adds one.
    GameObject* box(const std::string& name, Vec2 position, Vec2 size, bool trigger = false) {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition(position);
        auto* c = o->addComponent<BoxCollider2D>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return o;
    }
    GameObject* ball(const std::string& name, Vec2 position, float radius = 0.25f) {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition(position);
        o->addComponent<Rigidbody2D>();
        o->addComponent<CircleCollider2D>()->setRadius(radius);
        return o;
    }
};
