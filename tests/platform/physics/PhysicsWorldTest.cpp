/*
 * Exercises the physics world through its public calls: trigger and collision notifications, point
 * and ray queries, body types, materials, effectors, joints, and objects moved, switched off or
 * deleted between steps. The fixture tests build a scene, alternate steps with changes, and check
 * what Recorders, transforms and queries report. A step is 0.02 s, since 25 steps at 2 units/s
 * cover 1 unit. Step counts therefore follow from fall times and need reworking when a height or
 * size changes. The last test builds its own engine twice and compares the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "PhysicsTestSupport.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/Physics2D.h"

namespace {

TEST_F(PhysicsTest, BodyFallingThroughAnAreaEntersStaysAndLeavesOnce) {
    GameObject* area = box("area", {0, 0}, {4, 1}, true);
    auto* areaEars = area->addComponent<Recorder>();
    GameObject* b = ball("ball", {0, 3});
    auto* ballEars = b->addComponent<Recorder>();

    // The ball overlaps the area from y = 0.75 to y = -0.75, after falls of 2.25 and 3.75. That is
    // about 0.68 s to 0.87 s, or some ten steps, so 150 steps take it well clear and the exit is
    // heard too.
    steps(150);

    EXPECT_EQ(areaEars->count("enter:ball"), 1);
    EXPECT_EQ(areaEars->count("exit:ball"), 1);
    EXPECT_EQ(ballEars->count("enter:area"), 1);
    EXPECT_EQ(ballEars->count("exit:area"), 1);
    // The ball (0.5 across) crosses the 1-high area at about 8 units/s: a handful of steps.
    int stays = areaEars->count("stay:ball");
    EXPECT_GE(stays, 3);
    EXPECT_LE(stays, 20);
    // Order: enter, stays, exit.
    EXPECT_EQ(areaEars->heard.front(), "enter:ball");
    EXPECT_EQ(areaEars->heard.back(), "exit:ball");
    EXPECT_LT(b->transform().position().y, -2.f);
}

// A ball of mass 1 dropped from rest onto the ground: the first contact's normal impulse is
// about its speed at impact, sqrt(2 g h).
TEST_F(PhysicsTest, DropImpulseIsAboutTheMomentumAtImpact) {
    struct Case {
        float height;
        bool breaks;  // impulse at or above the threshold
    };
    // The impact speeds are about 9.9 for the drop of 5 and 3.1 for the drop of 0.5, so 6
    // separates them even with the 15% tolerance below.
    const float threshold = 6;
    for (Case c : {Case{5.f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.height);
        // Removes the previous case's ground and ball. Counting up by index needs the root list to
        // stay unchanged until flushDestroyed; if destroy shortened it at once, the loop would
        // skip roots.
        for (std::size_t i = 0; i < SceneManager::activeScene().rootCount(); ++i)
            GameObject::destroy(SceneManager::activeScene().root(i));
        engine().flushDestroyed();

        GameObject* ground = box("ground", {0, -0.5f}, {10, 1});
        auto* ears = ground->addComponent<Recorder>();
        // Adding the radius makes the gap under the ball equal to the height used in the formula.
        GameObject* b = ball("ball", {0, 0.25f + c.height});
        steps(120);

        // A second enter, such as from a bounce and another landing, would fail here, so the
        // contact examined is the first impact.
        ASSERT_EQ(ears->collisions.size(), 1u);
        const Collision2D& hit = ears->collisions.front();
        ASSERT_GE(hit.contactCount(), 1);
        float impulse = hit.getContact(0).normalImpulse;
        float expected = std::sqrt(2 * 9.81f * c.height);
        EXPECT_NEAR(impulse, expected, expected * 0.15f);
        EXPECT_EQ(impulse >= threshold, c.breaks);
        // The ground hears the ball, with the normal pointing from the ball into the ground.
        EXPECT_EQ(hit.gameObject, b);
        EXPECT_EQ(hit.rigidbody, b->getComponent<Rigidbody2D>());
        EXPECT_LT(hit.getContact(0).normal.y, -0.99f);
        EXPECT_NEAR(hit.relativeVelocity.y, -expected, expected * 0.1f);
    }
}

TEST_F(PhysicsTest, BothSidesHearACollisionWithTheirOwnNormals) {
    GameObject* ground = box("ground", {0, -0.5f}, {10, 1});
    auto* groundEars = ground->addComponent<Recorder>();
    GameObject* b = ball("ball", {0, 1});
    auto* ballEars = b->addComponent<Recorder>();
    steps(60);
    ASSERT_EQ(ballEars->collisions.size(), 1u);
    // In a Collision2D, gameObject is the object that was met and otherCollider is the listener's
    // own collider. The ball's normal points up, the reverse of what the ground hears in the drop
    // test.
    EXPECT_EQ(ballEars->collisions[0].gameObject, ground);
    EXPECT_EQ(ballEars->collisions[0].otherCollider, b->getComponent<Collider2D>());
    EXPECT_GT(ballEars->collisions[0].getContact(0).normal.y, 0.99f);
    EXPECT_EQ(groundEars->count("hit:ball"), 1);

    // Lifting the ball away ends the contact for both.
    b->getComponent<Rigidbody2D>()->setPosition({0, 5});
    steps(1);
    EXPECT_EQ(ballEars->count("left:ground"), 1);
    EXPECT_EQ(groundEars->count("left:ball"), 1);
}

TEST_F(PhysicsTest, PointQueriesListCollidersInCreationOrder) {
    GameObject* wall = box("wall", {0, 0}, {4, 4});
    GameObject* prop = box("prop", {0, 0}, {1, 1});
    // A trigger is listed by point queries like a solid collider. All three boxes cover {0, 0},
    // but {1.5, 1.5} lies only in the wall, which reaches x = 2.1 after its move while the area
    // ends at x = 1.2.
    GameObject* area = box("area", {0.2f, 0}, {2, 2}, true);
    GameObject* far = box("far", {10, 0}, {1, 1});
    // Moving a collider keeps its place in the order.
    wall->transform().setPosition({0.1f, 0});
    steps(1);

    auto names = [](const std::vector<Collider2D*>& list) {
        std::vector<std::string> out;
        for (auto* c : list) out.push_back(c->name());
        return out;
    };
    EXPECT_EQ(names(Physics2D::overlapPointAll({0, 0})), (std::vector<std::string>{"wall", "prop", "area"}));
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), wall->getComponent<Collider2D>());
    EXPECT_EQ(names(Physics2D::overlapPointAll({1.5f, 1.5f})), (std::vector<std::string>{"wall"}));
    EXPECT_TRUE(Physics2D::overlapPointAll({5, 5}).empty());
    EXPECT_EQ(Physics2D::overlapPoint({5, 5}), nullptr);

    // Inactive objects and disabled colliders are not found.
    prop->setActive(false);
    area->getComponent<Collider2D>()->setEnabled(false);
    EXPECT_EQ(names(Physics2D::overlapPointAll({0, 0})), (std::vector<std::string>{"wall"}));

    // A zero-length ray is a point query; a ray from outside hits the nearest collider.
    EXPECT_EQ(names({Physics2D::raycast({0, 0}, {0, 0}).collider}), (std::vector<std::string>{"wall"}));
    // The left face of "far" is at 10 - 0.5 = 9.5, so the distance from x = 5 is 4.5 and the
    // normal faces back along the ray. The same ray limited to 4 stops short of it and finds
    // nothing.
    RaycastHit2D hit = Physics2D::raycast({5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-4f);
    EXPECT_FALSE(Physics2D::raycast({5, 0}, {1, 0}, 4.f));
    (void)far;
}

TEST_F(PhysicsTest, BodyTypeSwitchesWhileRunning) {
    box("ground", {0, -0.5f}, {10, 1});
    GameObject* o = box("crate", {0, 3}, {1, 1});
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Static);
    // The collider belongs to its body even while that body is static.
    EXPECT_EQ(o->getComponent<Collider2D>()->attachedRigidbody(), rb);
    steps(25);
    EXPECT_FLOAT_EQ(o->transform().position().y, 3.f);

    // Kinematic: moved by its velocity, not by gravity.
    rb->setIsKinematic(true);
    rb->setVelocity({2, 0});
    // 25 steps of 0.02 s at 2 units/s give exactly the 1 unit expected in x.
    steps(25);
    EXPECT_NEAR(o->transform().position().x, 1.f, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 3.f, 1e-4f);

    // Dynamic: it falls and comes to rest on the ground.
    rb->setVelocity({0, 0});
    rb->setBodyType(RigidbodyType2D::Dynamic);
    EXPECT_FALSE(rb->isKinematic());
    auto* ears = o->addComponent<Recorder>();
    // The crate's centre drops from 3 to 0.5, half its height above the ground. The fall takes
    // about 0.71 s, or 36 steps, and the others let it settle.
    steps(100);
    EXPECT_NEAR(o->transform().position().y, 0.5f, 0.02f);
    EXPECT_EQ(ears->count("hit:ground"), 1);

    // Switching the type of a body lying on the ground keeps the contact going.
    rb->setBodyType(RigidbodyType2D::Kinematic);
    // No step runs between the two switches, so the contact has to survive both without being
    // reported as ended or as new.
    rb->setBodyType(RigidbodyType2D::Dynamic);
    steps(5);
    EXPECT_EQ(ears->count("left:ground"), 0);
    EXPECT_EQ(ears->count("hit:ground"), 1);
}

TEST_F(PhysicsTest, TransformMovedByGameCodeTeleportsTheBody) {
    GameObject* o = ball("ball", {0, 0});
    auto* rb = o->getComponent<Rigidbody2D>();
    // Without gravity, the position read back after the step can only come from the transform.
    rb->setGravityScale(0);
    steps(1);
    o->transform().setPosition({4, 2});
    o->transform().setRotation(90);
    steps(1);
    EXPECT_NEAR(rb->position().x, 4, 1e-5f);
    EXPECT_NEAR(rb->position().y, 2, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 90, 1e-3f);

    // A static collider follows its transform too.
    GameObject* wall = box("wall", {0, 0}, {1, 1});
    wall->transform().setPosition({-5, 0});
    steps(1);
    EXPECT_EQ(Physics2D::overlapPoint({-5, 0}), wall->getComponent<Collider2D>());
    // The origin is empty because the wall has moved away and the ball was already sent to {4, 2}.
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
}

TEST_F(PhysicsTest, ShrinkingABoxKeepsItsContactsUntilItIsTooThin) {
    GameObject* floor = box("floor", {0, -0.5f}, {2, 1});
    auto* floorBox = floor->getComponent<BoxCollider2D>();
    GameObject* b = ball("ball", {0, 0.3f});
    auto* ears = b->addComponent<Recorder>();
    steps(30);
    ASSERT_EQ(ears->count("hit:floor"), 1);

    // Narrowing towards one edge while the ball rests on it: no exit, no second enter.
    floorBox->setSize({1.2f, 1});
    // The floor now spans x = -0.5 to 0.7. Between the two setters it spans -0.6 to 0.6, so the
    // ball at x = 0 has floor beneath it throughout.
    floorBox->setOffset({0.1f, 0});
    steps(2);
    EXPECT_EQ(ears->count("left:floor"), 0);
    EXPECT_EQ(ears->count("hit:floor"), 1);
    EXPECT_NEAR(floorBox->bounds().size().x, 1.2f, 1e-3f);

    // Width 0 leaves no shape at all: the ball falls.
    floorBox->setSize({0, 1});
    // In 0.6 s of free fall the ball drops about 1.8 from y = 0.25, which takes it past -1.
    steps(30);
    EXPECT_EQ(ears->count("left:floor"), 1);
    EXPECT_LT(b->transform().position().y, -1.f);
    EXPECT_FALSE(floorBox->overlapPoint({0, -0.5f}));
}

TEST_F(PhysicsTest, RemovingTheMaterialStopsTheBounce) {
    box("ground", {0, -0.5f}, {10, 1});
    GameObject* b = ball("ball", {0, 2});
    auto* rb = b->getComponent<Rigidbody2D>();
    rb->setSharedMaterial(PhysicsMaterial2D{"", 0.4f, 0.9f});
    // Landing takes about 0.6 s, or 30 steps, at a speed near 5.9. A bounce of 0.9 returns about
    // 5.3, and 15 more steps of gravity leave roughly 2.3, just over the bound of 2, so a few
    // steps more would fail.
    steps(45);  // falls about 1.75 and bounces back up
    EXPECT_GT(rb->velocity().y, 2.f);

    rb->setSharedMaterial(std::nullopt);
    rb->setPosition({0, 2});
    // The ball is still moving up at more than 2 units/s. Unless that is cleared along with the
    // position, the second drop would not start from rest.
    rb->setVelocity({0, 0});
    steps(45);
    EXPECT_LT(std::fabs(rb->velocity().y), 0.5f);
    EXPECT_NEAR(b->transform().position().y, 0.25f, 0.05f);
}

TEST_F(PhysicsTest, AreaEffectorPushesBodiesInsideOnly) {
    GameObject* fan = box("fan", {0, 0}, {2, 2}, true);
    auto* effector = fan->addComponent<AreaEffector2D>();
    effector->forceAngle = 0;  // +x, turned with the object
    // Turning the fan by 90 degrees turns its +x push into +y, which is why the checks expect
    // speed in y and almost none in x.
    fan->transform().setRotation(90);
    effector->forceMagnitude = 30;
    GameObject* inside = ball("inside", {0, 0});
    GameObject* outside = ball("outside", {5, 0});
    // With gravity off, the fan is the only thing that can change either ball's velocity, so the
    // outside ball must stay at exactly zero.
    inside->getComponent<Rigidbody2D>()->setGravityScale(0);
    outside->getComponent<Rigidbody2D>()->setGravityScale(0);
    steps(10);
    EXPECT_GT(inside->getComponent<Rigidbody2D>()->velocity().y, 2.f);
    EXPECT_NEAR(inside->getComponent<Rigidbody2D>()->velocity().x, 0.f, 1e-3f);
    EXPECT_EQ(outside->getComponent<Rigidbody2D>()->velocity(), Vec2{});

    // Past the area the push stops (the overlap ends in the next step).
    inside->getComponent<Rigidbody2D>()->setPosition({0, 4});
    steps(1);
    // The speed is sampled after one step, because that step may still apply the push; from here
    // on it must stay constant.
    Vec2 v = inside->getComponent<Rigidbody2D>()->velocity();
    steps(5);
    EXPECT_NEAR(inside->getComponent<Rigidbody2D>()->velocity().y, v.y, 1e-4f);
}

TEST_F(PhysicsTest, AnAreaSwitchedOnOverASleepingBodyPushesIt) {
    box("ground", {0, -0.5f}, {10, 1});
    GameObject* crate = box("crate", {0, 0.25f}, {0.5f, 0.5f});
    auto* rb = crate->addComponent<Rigidbody2D>();
    GameObject* fan = box("fan", {0, 0.5f}, {3, 1}, true);
    fan->addComponent<AreaEffector2D>()->forceMagnitude = 30;
    // The fan covers the crate's place, so it has to be off while the crate settles or the crate
    // would never come to rest.
    fan->setActive(false);
    steps(100);
    ASSERT_FALSE(rb->isAwake());  // at rest long enough to sleep
    fan->setActive(true);
    // Force alone does not show that a sleeping body reacts: switching the area on must also wake
    // the crate, or its velocity would stay zero.
    steps(10);
    EXPECT_GT(rb->velocity().x, 0.5f);
}

TEST_F(PhysicsTest, HandlersMayDestroyAndDeactivateDuringDelivery) {
    GameObject* ground = box("ground", {0, -0.5f}, {10, 1});
    auto* groundEars = ground->addComponent<Recorder>();
    GameObject* glass = ball("glass", {0, 1});
    GameObject* other = ball("other", {0.8f, 4});
    auto* glassEars = glass->addComponent<Recorder>();
    // Landing, the glass removes itself at once and destroys the other ball, still falling.
    glassEars->onHit = [&](const Collision2D&) {
        glass->setActive(false);
        GameObject::destroy(other);
    };
    // The glass falls 0.75 and lands after about 20 steps. The other ball needs about 44 steps for
    // its 3.75, so it is still in the air when these 30 end.
    steps(30);
    EXPECT_EQ(glassEars->count("hit:ground"), 1);
    // The ground heard the glass arrive and leave (deactivated during its own notification).
    EXPECT_EQ(groundEars->count("hit:glass"), 1);
    EXPECT_EQ(groundEars->count("left:glass"), 1);
    frame();  // deletes `other` before it lands
    // Long enough for the other ball to have landed had it survived, so a count of zero means that
    // it is gone.
    steps(60);
    EXPECT_EQ(groundEars->count("hit:other"), 0);
    // The ground and the glass remain: deactivating an object keeps it in the scene, while
    // destroying it removes it.
    EXPECT_EQ(SceneManager::activeScene().rootCount(), 2u);
}

TEST_F(PhysicsTest, DeletingABodyKeepsItsCollidersAsStatic) {
    GameObject* o = ball("ball", {0, 0});
    auto* collider = o->getComponent<Collider2D>();
    // Only the component is destroyed, not its object, and the removal takes effect in the frame
    // below.
    GameObject::destroy(o->getComponent<Rigidbody2D>());
    frame();
    EXPECT_EQ(o->getComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    // A ball that still had its body would fall about 0.8 in these 0.4 s.
    steps(20);
    EXPECT_EQ(o->transform().position(), Vec2(0, 0));
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), collider);
}

TEST_F(PhysicsTest, DeactivatedPropLeavesTheWorldAndComesBack) {
    GameObject* shelf = box("shelf", {0, 0}, {2, 0.2f});
    GameObject* b = ball("ball", {0, 0.4f});
    steps(20);
    // The shelf's top is at 0.1, so a resting ball of radius 0.25 has its centre at 0.35.
    EXPECT_NEAR(b->transform().position().y, 0.35f, 0.02f);
    shelf->setActive(false);
    // The query comes before any step: switching an object off must take its collider out of the
    // world at once, and switching it on below must put it back just as promptly.
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
    steps(30);
    EXPECT_LT(b->transform().position().y, -1.f);

    // Back, where game code put it meanwhile.
    shelf->transform().setPosition({0, -3});
    shelf->setActive(true);
    EXPECT_EQ(Physics2D::overlapPoint({0, -3}), shelf->getComponent<Collider2D>());
    steps(60);
    EXPECT_NEAR(b->transform().position().y, -2.65f, 0.02f);
}

TEST_F(PhysicsTest, ColliderOnAChildMovesWithItsParentsBody) {
    GameObject* arm = GameObject::create("arm");
    auto* rb = arm->addComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setAngularDrag(0);
    // Turned about its origin by a motor pinned to the world.
    auto* hinge = arm->addComponent<HingeJoint2D>();
    hinge->setUseMotor(true);
    // A speed of 90 degrees per second gives the quarter turn in the 50 steps, or 1 s, below. With
    // gravity and angular drag at zero, neither works against the motor.
    hinge->setMotor({90, 1e4f});
    GameObject* tip = GameObject::create("tip", arm);
    tip->transform().setLocalPosition({1, 0});
    auto* tipBox = tip->addComponent<BoxCollider2D>();
    tipBox->setSize({0.2f, 0.2f});
    // The tip has no rigidbody of its own, so its collider joins the body of its parent.
    EXPECT_EQ(tipBox->attachedRigidbody(), rb);
    steps(50);  // a quarter turn
    float turned = arm->transform().rotation();
    EXPECT_NEAR(turned, 90, 5);
    // The expected place is computed from the angle actually reached, so the child's position can
    // be held to 0.001 although the angle itself may be 5 degrees off.
    Vec2 tipAt = mathf::rotate({1, 0}, turned);
    EXPECT_NEAR(Vec2::distance(tip->transform().position(), tipAt), 0, 1e-3f);
    EXPECT_EQ(Physics2D::overlapPoint(tipAt), tipBox);
    EXPECT_EQ(Physics2D::overlapPoint({1, 0}), nullptr);
}

// The same scene run twice gives the same positions to the bit.
TEST(PhysicsDeterminism, SixHundredStepsTwiceAreBitIdentical) {
    auto run = [] {
        // Process-wide values outlive an engine, so they are reset before each one is built;
        // otherwise the second run could start from what the first left behind.
        ProcessValues::resetAll();
        Engine engine;
        auto& world = engine.system<PhysicsWorld>();
        GameObject* ground = GameObject::create("ground");
        ground->addComponent<EdgeCollider2D>()->setPoints({{-10, 0}, {10, 0}});
        std::vector<Rigidbody2D*> bodies;
        Rigidbody2D* previous = nullptr;
        for (int i = 0; i < 30; ++i) {
            GameObject* o = GameObject::create("b" + std::to_string(i));
            // Six columns and five rows, using whole-number division: i = 7 lands in column 1, row
            // 1, at {-1.6, 2.1}, turned by 49 degrees. The varied angles make the bodies tumble
            // and collide in many ways.
            o->transform().setPosition({(i % 6) * 0.9f - 2.5f, 1 + (i / 6) * 1.1f});
            o->transform().setRotation(static_cast<float>(i * 7));
            auto* rb = o->addComponent<Rigidbody2D>();
            if (i % 2)
                o->addComponent<BoxCollider2D>()->setSize({0.8f, 0.6f});
            else
                o->addComponent<CircleCollider2D>()->setRadius(0.35f);
            // Bodies 1, 6, 11, 16, 21 and 26 hang on the one made just before them. The break
            // force lets a hinge give way during the run, so breaking is covered as well.
            if (i % 5 == 1 && previous) {
                auto* hinge = o->addComponent<HingeJoint2D>();
                hinge->setConnectedBody(previous);
                hinge->setBreakForce(60);
            }
            previous = rb;
            bodies.push_back(rb);
        }
        std::vector<float> out;
        for (int i = 0; i < 600; ++i) world.fixedStep(Time::FIXED_DELTA_TIME);
        // The numbers are copied out because the engine, and the bodies with it, ends when the
        // lambda returns.
        for (auto* rb : bodies) {
            out.push_back(rb->position().x);
            out.push_back(rb->position().y);
            out.push_back(rb->rotation());
        }
        return out;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: even 0 and -0 would count as different.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
