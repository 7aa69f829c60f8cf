/*
 * Covers props that react to a body touching or entering them: glue, switches, portals, balloons,
 * glass and pools. Some tests let the physics bring the contact about; others call the enter
 * handlers by hand, so that a result depends on one chosen contact and not on a simulated path.
 * One-time effects are checked through flags and by counting the splashes left in the scene. Where
 * cases share a test, each clears its objects or works in its own stretch of the world, because
 * names and leftover splashes would mix.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PropsTestSupport.h"
#include "game/levelplay/props/Adhesive.h"
#include "game/levelplay/props/Balloon.h"
#include "game/levelplay/props/GenBalloon.h"
#include "game/levelplay/props/Glass.h"
#include "game/levelplay/props/Linescript.h"
#include "game/levelplay/props/Portal.h"
#include "game/levelplay/props/Switch.h"
#include "game/levelplay/props/SwitchBlock.h"
#include "game/levelplay/props/Water.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

int countRoots(const std::string& name) {
    Scene& scene = SceneManager::activeScene();
    int n = 0;
    // Only top-level objects are counted. Those being destroyed can still be listed, so they are
    // left out.
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        n += scene.root(i)->name() == name && !scene.root(i)->isDestroying();
    return n;
}

using GlueTest = PropsTest;

TEST_F(GlueTest, AnchorsOnEveryStaticObjectTouchedUntilItMovesOrGoes) {
    // The ledges span -1.75 to -0.25 and 0.25 to 1.75 with their tops at y 0. The 2.5 wide box on
    // the glue reaches 1.25 to each side, so it bridges the gap and rests on both.
    GameObject* left = box("left", {-1, -0.5f}, {1.5f, 1});
    GameObject* right = box("right", {1, -0.5f}, {1.5f, 1});
    GameObject* glue = ball("glue", {0, 0.4f});
    // Half the height of the box added below, so the ball does not stick out under it and tilt the
    // glue off a ledge.
    glue->getComponent<CircleCollider2D>()->setRadius(0.1f);
    glue->addComponent<BoxCollider2D>()->setSize({2.5f, 0.2f});  // resting on both ledges
    auto* adhesive = glue->addComponent<Adhesive>();
    runFor(0.5);

    ASSERT_EQ(adhesive->staticForceAnchor.size(), 2u);
    GameObject* onLeft = adhesive->anchorOn(*left);
    ASSERT_TRUE(onLeft);
    EXPECT_EQ(onLeft->parent(), left);
    EXPECT_NEAR(onLeft->transform().position().y, 0, 0.05f);  // at the contact, on the ledge's top
    EXPECT_EQ(adhesive->anchorOn(*right)->parent(), right);
    EXPECT_EQ(glue->getComponent<Rigidbody2D>()->angularDrag(), Adhesive::STUCK_ANGULAR_DRAG);

    // A touched object that starts to move no longer holds the block, from the next frame.
    right->addComponent<Rigidbody2D>()->setGravityScale(0);
    // The new body makes the ledge movable, and one frame is enough for its anchor to be dropped.
    frame();
    EXPECT_EQ(adhesive->anchorOn(*right), nullptr);
    EXPECT_EQ(adhesive->staticForceAnchor.size(), 1u);

    GameObject::destroy(left);
    // Two frames are allowed here, against one above, since the destruction itself takes effect
    // only in the course of a frame.
    frame();
    frame();
    EXPECT_TRUE(adhesive->staticForceAnchor.empty());
    // With the last anchor gone the drag returns to its free value; with one ledge left the glue
    // was still held.
    EXPECT_FLOAT_EQ(glue->getComponent<Rigidbody2D>()->angularDrag(), Adhesive::FREE_ANGULAR_DRAG);
}

using SwitchTest = PropsTest;

TEST_F(SwitchTest, ABodyOnTheSwitchShrinksItsBlocksAwayOverAFewTenthsOfASecond) {
    // The level sizes the collider only; the sprite on the child is fitted over it.
    GameObject* block = box("block", {2, 0}, {2, 1});
    GameObject* art = GameObject::create("sprite", block);
    auto* sprite = art->addComponent<SpriteRenderer>();
    sprite->drawMode = SpriteDrawMode::Tiled;
    GameObject* floorSwitch = box("switch", {0, 0}, {1, 0.2f}, "Untagged", true);
    auto* sw = floorSwitch->addComponent<Switch>();
    sw->switchObjs = {block->addComponent<SwitchBlock>()};
    sw->particles = "Prefabs/Splash";
    ball("weight", {0, 1});

    auto* collider = block->getComponent<BoxCollider2D>();
    frame();
    // The first frame fits the sprite to the collider and moves both by half the width, 2 / 2 = 1.
    // The block's origin is then its left edge, the side it shrinks towards.
    EXPECT_EQ(sprite->size, Vec2(2, 1));
    EXPECT_EQ(collider->offset(), Vec2(1, 0));
    EXPECT_EQ(art->transform().localPosition(), Vec2(1, 0));
    while (collider->size().x == 2 && Time::time() < 2) frame();
    // The loop above ends on the first narrower width or at 2 s; reaching 2 s means that the
    // weight never worked the switch.
    ASSERT_LT(Time::time(), 2);
    EXPECT_FALSE(GameObject::find("switch"));
    EXPECT_EQ(countRoots("Splash"), 1);

    runFor(0.15);
    // Partway through, the exact width depends on frame timing, so only its range is checked.
    // Offset, sprite and child must still match whatever it is, at half the width, or the left
    // edge would drift.
    float w = collider->size().x;
    EXPECT_GT(w, 0.1f);
    EXPECT_LT(w, 1.9f);
    EXPECT_FLOAT_EQ(collider->offset().x, w * 0.5f);
    EXPECT_FLOAT_EQ(sprite->size.x, w);
    EXPECT_FLOAT_EQ(art->transform().localPosition().x, w * 0.5f);
    runFor(0.2);
    EXPECT_FALSE(GameObject::find("block"));
}

using PortalTest = PropsTest;

TEST(PortalRotation, TurnsTheVelocityAgainstTheRotationSense) {
    struct Case {
        float angle;
        Vec2 expected;
    };
    // A positive angle turns the velocity clockwise: at 90 degrees x becomes the old y and y the
    // negated old x, so (3, 1) gives (1, -3). At -90 it is the reverse, (-1, 3).
    for (Case c : {Case{180, {-3, -1}}, Case{0, {3, 1}}, Case{90, {1, -3}}, Case{-90, {-1, 3}}}) {
        Vec2 v = Portal::RotationMatrix({3, 1}, c.angle);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5) << c.angle;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5) << c.angle;
    }
}

TEST_F(PortalTest, ACrateLeavesAtTheExitWithItsVelocityTurnedForThePair) {
    struct Case {
        float exitRotation;
        Vec2 exitOffset;  // clear of the exit, on the side the crate leaves towards
        Vec2 expected;
    };
    // With both portals at the same rotation the velocity is reversed, 4 to -4; with the exit
    // turned by 180 it is kept.
    for (Case c : {Case{0, {-2, 0}, {-4, 0}}, Case{180, {2, 0}, {4, 0}}}) {
        SCOPED_TRACE(c.exitRotation);
        GameObject* a = box("a", {0, 0}, {1, 1}, "Untagged", true);
        GameObject* b = box("b", {0, 5}, {1, 1}, "Untagged", true);
        b->transform().setRotation(c.exitRotation);
        auto* pa = a->addComponent<Portal>();
        auto* pb = b->addComponent<Portal>();
        pa->pair = pb;
        pb->pair = pa;
        // The crate must not touch the exit's area on arrival, or it could be sent back. At 2
        // units out, less its radius of 0.25 and the portal's half width of 0.5, the gap is 1.25.
        pb->offset = c.exitOffset;
        GameObject* crate = ball("crate", {-2, 0});
        auto* rb = crate->getComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setVelocity({4, 0});
        // The crate's edge has 1.25 units to go to the portal, about 0.31 s at this speed, so it
        // is through before the time is up.
        runFor(0.5);
        // The cool-down flag belongs to the man; a crate passing through does not set it.
        ASSERT_TRUE(pa->manTransformed == false);
        // Out at b + offset, then on with the turned velocity.
        EXPECT_NEAR(crate->transform().position().y, 5, 1e-3);
        EXPECT_NEAR(rb->velocity().x, c.expected.x, 1e-3);
        EXPECT_NEAR(rb->velocity().y, c.expected.y, 1e-3);
        for (GameObject* o : {a, b, crate}) GameObject::destroy(o);
        frame();
    }
}

TEST_F(PortalTest, TheManIsMovedWholeOnceAndTheExitIgnoresHimForASecond) {
    Man* man = makeMan({-5, 0});
    // The portals stand clear of the man; his parts are sent in by hand.
    GameObject* a = box("a", {-5, -4}, {1, 1}, "Untagged", true);
    GameObject* b = box("b", {5, -4}, {1, 1}, "Untagged", true);
    auto* pa = a->addComponent<Portal>();
    auto* pb = b->addComponent<Portal>();
    pa->pair = pb;
    pb->pair = pa;
    pb->offset = {0, 1};
    frame();
    GameObject* head = man->head.get();
    GameObject* body = man->gameObject().findChild("body");
    Collider2D& bodyCollider = *body->getComponent<Collider2D>();

    pa->onTriggerEnter2D(bodyCollider);
    // The man is shifted by the way from entrance to exit plus the offset, (10, 0) + (0, 1). His
    // body goes from (-5, 0) to (5, 1) and his head from (-5, 1) to (5, 2).
    EXPECT_NEAR(body->transform().position().x, 5, 1e-4);
    EXPECT_NEAR(body->transform().position().y, 1, 1e-4);
    EXPECT_NEAR(head->transform().position().y, 2, 1e-4);  // the pose is kept
    EXPECT_TRUE(pa->manTransformed);
    EXPECT_TRUE(pb->manTransformed);

    // Arriving in the exit (or a second part entering the first portal) sends him nowhere.
    pb->onTriggerEnter2D(bodyCollider);
    pa->onTriggerEnter2D(*head->getComponent<Collider2D>());
    EXPECT_NEAR(body->transform().position().x, 5, 1e-4);

    Time::setTimeScale(0);
    engine().advance(2);
    EXPECT_TRUE(pb->manTransformed);  // the cool-down runs on game time
    // Game time has to run again before runFor, which would otherwise wait for ever.
    Time::setTimeScale(1);
    runFor(1.05);
    EXPECT_FALSE(pa->manTransformed);
    EXPECT_FALSE(pb->manTransformed);
    // The cool-down is over, so the same contact that was ignored before now takes him back.
    pb->onTriggerEnter2D(bodyCollider);
    EXPECT_NEAR(body->transform().position().x, -5, 0.1f);
}

using BalloonTest = PropsTest;

TEST_F(BalloonTest, AGeneratorTiesOneBalloonToTheFirstBodyAndGoes) {
    GameObject* generator = box("generator", {0, 0}, {1, 1}, "Untagged", true);
    auto* gen = generator->addComponent<GenBalloon>();
    gen->balloonPrefab = "Prefabs/Balloon";
    gen->partical = "Prefabs/Splash";
    gen->mass = 0.2f;
    gen->gravity = -0.5f;
    gen->drag = 2;
    int told = 0;
    gen->onGenBalloon.add([&](GameObject& g, GameObject& b) {
        ++told;
        EXPECT_EQ(&g, generator);
        EXPECT_EQ(b.name(), "Balloon");
    });
    // Away from the generator: they are sent in by hand.
    GameObject* wall = box("wall", {0, -4}, {1, 1});
    GameObject* crate = floating(ball("crate", {4, 0}));
    GameObject* second = floating(ball("second", {-4, 0}));

    gen->onTriggerEnter2D(*wall->getComponent<Collider2D>());  // no body: still armed
    EXPECT_FALSE(gen->hasGen);
    gen->onTriggerEnter2D(*crate->getComponent<Collider2D>());
    // Comes before any frame has run, so the generator still exists and only hasGen keeps it from
    // making a second balloon.
    gen->onTriggerEnter2D(*second->getComponent<Collider2D>());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(countRoots("Balloon"), 1);
    // The generator is removed in the course of this frame, not at the moment of the contact.
    frame();
    EXPECT_FALSE(GameObject::find("generator"));

    GameObject* balloon = GameObject::find("Balloon");
    ASSERT_TRUE(balloon);
    auto* rb = balloon->getComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(rb->mass(), 0.2f);
    EXPECT_FLOAT_EQ(rb->gravityScale(), -0.5f);
    EXPECT_FLOAT_EQ(rb->drag(), 2);
    // The hinge and the line must both lead to the crate, the first thing to enter that has a
    // body; the wall had none.
    EXPECT_EQ(balloon->getComponent<HingeJoint2D>()->connectedBody(), crate->getComponent<Rigidbody2D>());
    EXPECT_EQ(balloon->getComponent<Linescript>()->ConnectedObj.get(), crate);
    EXPECT_EQ(countRoots("Splash"), 1);
}

TEST_F(BalloonTest, TheManGetsHisBalloonOverTheHeadTiedToTheBodyPartOfHisLink) {
    Man* man = makeMan({0, 0});
    // Turned on purpose, so that the reset to 0 checked below can be seen.
    man->link->transform().setRotation(40);
    GameObject* generator = box("generator", {5, 5}, {1, 1}, "Untagged", true);
    auto* gen = generator->addComponent<GenBalloon>();
    gen->balloonPrefab = "Prefabs/Balloon";
    frame();
    // The part that enters is the body, yet the balloon must go to the head: its place and its
    // joint do not depend on which part touched.
    gen->onTriggerEnter2D(*man->gameObject().findChild("body")->getComponent<Collider2D>());
    GameObject* balloon = GameObject::find("Balloon");
    ASSERT_TRUE(balloon);
    EXPECT_NEAR(balloon->transform().position().y,
                man->head->transform().position().y + GenBalloon::BALLOON_HEIGHT, 1e-4);
    EXPECT_FLOAT_EQ(man->link->transform().rotation(), 0);
    // makeMan hangs the link on the head, so the hinge takes the head's body, while the line runs
    // to the link itself.
    EXPECT_EQ(balloon->getComponent<HingeJoint2D>()->connectedBody(), man->head->getComponent<Rigidbody2D>());
    EXPECT_EQ(balloon->getComponent<Linescript>()->ConnectedObj.get(), man->link.get());
}

TEST_F(BalloonTest, OnlyAThornPopsABalloon) {
    GameObject* balloon = ball("balloon", {0, 0});
    auto* pop = balloon->addComponent<Balloon>();
    GameObject* stone = box("stone", {3, 0}, {1, 1});
    GameObject* thorn = box("thorn", {-3, 0}, {1, 1}, Constants::Tag::Tag_Thorn);
    Collision2D hit;
    // The handler gets a hand-made collision, and the object named in it is the one whose tag
    // decides.
    hit.gameObject = stone;
    pop->onCollisionEnter2D(hit);
    EXPECT_FALSE(balloon->isDestroying());
    hit.gameObject = thorn;
    pop->onCollisionEnter2D(hit);
    EXPECT_TRUE(balloon->isDestroying());
}

using GlassTest = PropsTest;

TEST_F(GlassTest, BreaksAtExactlyItsBrokenForce) {
    struct Case {
        float impulse;
        bool breaks;
    };
    // The limit itself breaks the glass: 59.99 holds, 60 does not.
    for (Case c : {Case{59.99f, false}, Case{60, true}, Case{200, true}}) {
        GameObject* pane = box("glass", {0, 0}, {1, 1});
        auto* glass = pane->addComponent<Glass>();
        Collision2D hit;
        hit.gameObject = pane;
        // The impulse is carried by a contact, so the collision needs at least one.
        hit.contacts.push_back({});
        hit.contacts[0].normalImpulse = c.impulse;
        glass->onCollisionEnter2D(hit);
        EXPECT_EQ(pane->isDestroying(), c.breaks) << c.impulse;
        // A pane that held has to go as well before the next round puts another in the same place.
        GameObject::destroy(pane);
        frame();
    }
}

// A man of a trunk (carrying the fuse's link), a head and a leg, floating until moved by hand.
struct PoolMan {
    Man* man;
    GameObject *trunk, *head, *leg;
};

class WaterTest : public PropsTest {
protected:
    // A pool whose water spans x ±3 about `x` and y -4..-2.
    Water* pool(float x = 0, float y = -3) {
        auto* water = box("Water", {x, y}, {6, 2}, "Untagged", true)->addComponent<Water>();
        water->particlePrefab = "Prefabs/Splash";
        return water;
    }
    PoolMan poolMan(float x = 0) {
        Man* man = makeMan({x, 3});
        // The body is child 1 because makeMan attaches the head first and the body second; a
        // change of that order would swap the parts here.
        GameObject* trunk = man->gameObject().child(1);
        // makeMan leaves the link on the head. Moving it makes the trunk the part that carries it,
        // so that trunk and head can be tested apart.
        man->link->setParent(trunk);
        GameObject* leg = floating(ball("leg", {x, 2.4f}, Constants::Tag::Tag_Man));
        leg->setParent(&man->gameObject());
        return {man, trunk, man->head.get(), leg};
    }
    static void put(GameObject* part, Vec2 at) { part->transform().setPosition(at); }
};

TEST_F(WaterTest, OnlyTheTrunkOrTheHeadSunkToItsMiddleWins) {
    // Each case has a pool and a man of its own, side by side; one part is moved into the pool.
    struct Case {
        const char* what;
        int part;  // 0 trunk, 1 head, 2 leg
        Vec2 at;   // relative to the pool's middle
        bool wins;
    };
    // The surface is 1 above the pool's middle. At 1.15 the trunk's middle is 0.15 above it,
    // though its radius of 0.25 still dips 0.1 under; at 0.8 the middle is 0.2 below. The leg is
    // as deep as that and still does not win, being neither trunk nor head.
    const Case cases[] = {
        {"a leg over the rim, the man bouncing off it", 2, {2.8f, 0.8f}, false},
        {"the trunk dipping by its edge only", 0, {0, 1.15f}, false},
        {"the trunk's middle under the surface", 0, {0, 0.8f}, true},
        {"the head's middle under the surface", 1, {-2.5f, -0.5f}, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        // Splashes of earlier cases stay in the scene, so each case counts from here.
        int splashes = countRoots("Splash");
        Water* water = pool(x);
        PoolMan m = poolMan(x);
        GameObject* parts[] = {m.trunk, m.head, m.leg};
        put(parts[c.part], Vec2(x, -3) + c.at);
        runFor(0.1);
        EXPECT_EQ(water->finish, c.wins) << c.what;
        EXPECT_EQ(countRoots("Splash") - splashes, c.wins ? 1 : 0) << c.what;
        // A part that came in by its edge wins once its middle sinks in.
        put(m.trunk, {x, -3});
        runFor(0.1);
        EXPECT_TRUE(water->finish) << c.what;
        // One splash in either kind of case: the losing ones make their first now, and the winning
        // ones must not make another.
        EXPECT_EQ(countRoots("Splash") - splashes, 1) << c.what;
        // Farther than the pool's width of 6, so neighbouring cases do not touch.
        x += 20;
    }
}

TEST_F(WaterTest, ThePoolWinsOnceAndNeverAfterTheExplosion) {
    Water* water = pool();
    PoolMan m = poolMan();
    // A body that is not part of a man lies in the middle of the water and must not win.
    GameObject* crate = floating(ball("crate", {0, -3}));
    runFor(0.1);
    EXPECT_FALSE(water->finish) << crate->name();
    put(m.trunk, {-1, -3});
    // Trunk and head go in together, and each alone would win; the single splash shows that the
    // second is ignored.
    put(m.head, {1, -3});
    runFor(0.1);
    EXPECT_TRUE(water->finish);
    EXPECT_EQ(countRoots("Splash"), 1);

    // This pool spans y -9 to -7, clear of the first at -4 to -2.
    Water* late = pool(0, -8);
    // Called by hand in place of an explosion; from then on the trunk's sinking must neither win
    // nor splash.
    late->onFail();
    put(m.trunk, {0, -8});
    runFor(0.1);
    EXPECT_FALSE(late->finish);
    EXPECT_EQ(countRoots("Splash"), 1);
}

}  // namespace
