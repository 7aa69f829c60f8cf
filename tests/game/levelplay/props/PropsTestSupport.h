#pragma once
// Small level worlds for the prop tests: a camera, bodies and colliders made in code, taps and
// drags at world points, and a man reduced to what the props use (head, link, fuse, parts).
#include <string>

#include "game/levelplay/Constants.h"
#include "game/levelplay/Man.h"
#include "game/levelplay/TimeLimit.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

class PropsTest : public EngineFixture {
protected:
    PropsTest() {
        Resources::setRoot(std::string(DOUSE_TEST_FIXTURES) + "/props");
        Screen::setHeadlessSize(720, 1280);
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<Camera>();
    }

    Vec2 screenOf(Vec2 world) const { return camera->worldToScreenPoint(world); }

    // A press and release at a world point, a frame each.
    void tap(Vec2 world) {
        Input::pointerDown(0, screenOf(world));
        frame();
        Input::pointerUp(0, screenOf(world));
        frame();
    }
    // Frames until `seconds` of game time have passed.
    void runFor(double seconds) {
        const double until = Time::time() + seconds;
        while (Time::time() < until - 1e-9) frame();
    }

    GameObject* box(const std::string& name, Vec2 position, Vec2 size, const std::string& tag = "Untagged",
                    bool trigger = false) {
        GameObject* o = GameObject::create(name);
        o->setTag(tag);
        o->transform().setPosition(position);
        auto* c = o->addComponent<BoxCollider2D>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return o;
    }
    GameObject* ball(const std::string& name, Vec2 position, const std::string& tag = "Untagged") {
        GameObject* o = GameObject::create(name);
        o->setTag(tag);
        o->transform().setPosition(position);
        o->addComponent<Rigidbody2D>();
        o->addComponent<CircleCollider2D>()->setRadius(0.25f);
        return o;
    }

    static GameObject* floating(GameObject* o) {
        o->getComponent<Rigidbody2D>()->setGravityScale(0);
        return o;
    }

    // A man whose direct children are the parts: a head (with the fuse's link, a point on it) and a body.
    Man* makeMan(Vec2 at) {
        GameObject* limit = GameObject::create("limit");
        auto* times = limit->addComponent<TimeLimit>();
        times->Time1 = times->Time2 = times->Time3 = 10;
        GameObject* root = GameObject::create("Man");
        root->transform().setPosition(at);
        GameObject* head = ball("head", at + Vec2(0, 1), Constants::Tag::Tag_Man);
        head->setParent(root);
        GameObject* body = ball("body", at, Constants::Tag::Tag_Man);
        body->setParent(root);
        GameObject* link = GameObject::create("link", head);
        link->transform().setPosition(at + Vec2(0, 1.2f));
        GameObject* lead = GameObject::create("lead", root);
        GameObject* leadEnd = GameObject::create("leadEnd", root);
        for (GameObject* part : {head, body}) part->getComponent<Rigidbody2D>()->setGravityScale(0);
        auto* man = root->addComponent<Man>();
        man->head = head;
        man->link = link;
        man->lead = lead;
        man->leadEnd = leadEnd;
        man->explodeAnchor = root;
        return man;
    }

    Camera* camera = nullptr;
};
