/*
 * Runs short levels around one man and checks how they end: by the fuse burning out, by rain on
 * his head, by a torn joint or by a win called directly. The tests that change the time limits do
 * so before makeLevel, then start the countdown and let play move game time forward. The outcome
 * is read from the head's finish and failed flags, the lead's active state and the dialog on show.
 * Joints are weakened through their break force, so that the physics itself tears a part off.
 */
#include <gtest/gtest.h>

#include "game/levelplay/Constants.h"
#include "game/levelplay/LevelFixture.h"
#include "game/levelplay/ManBodyItem.h"
#include "game/levelplay/props/RealTimeParticle.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class ManTest : public LevelFixture {
protected:
    void SetUp() override {
        // The ground goes in after the base set-up and before a test calls makeLevel, so each man
        // has something to land on.
        LevelFixture::SetUp();
        makeGround();
    }
    // The found part is used unchecked, so this suits parts still attached to the man. For a part
    // that may come away, take a pointer first or test for null.
    HingeJoint2D* joint(const char* part) { return manObj->findChild(part)->getComponent<HingeJoint2D>(); }
    ManHead* head() { return man->head->getComponent<ManHead>(); }

    // Rain falling from above the man's head onto it.
    void makeRain() {
        auto* rain = GameObject::create("rain");
        rain->setTag(Constants::Tag::Tag_RAIN);
        rain->transform().setPosition(man->head->transform().position() + Vec2{0, 2});
        rain->transform().setRotation(180);  // emits downwards
        auto* ps = rain->addComponent<ParticleSystem>();
        // At 3 units a second a drop covers the 2 units to the head in about 0.67 s, well within
        // its 2 s life.
        ps->startSpeed = {3, 3};
        ps->startLifetime = {2, 2};
        ps->rateOverTime = 30;
        ps->shapeAngle = 2;
        ps->shapeRadius = 0.1f;
        // The win depends on drops hitting the head, so the particles have to collide.
        ps->collision = true;
    }
};

TEST_F(ManTest, FuseIsHalfwayAfterHalfTheTime) {
    makeLevel();
    const Vec2 from = man->lead->transform().localPosition();
    const Vec2 to = man->leadEnd->transform().localPosition();
    man->startCountdown();
    play(15);
    EXPECT_NEAR(controller->timeUsed(), 15, 1.5f / 60);
    Vec2 lead = man->lead->transform().localPosition();
    // The strict check uses the time really counted, so a frame of drift does not matter; the
    // looser one below ties the point to the true middle.
    Vec2 half = Vec2::lerp(from, to, controller->timeUsed() / 30);
    EXPECT_NEAR(lead.x, half.x, 1e-4f);
    EXPECT_NEAR(lead.y, half.y, 1e-4f);
    EXPECT_NEAR(Vec2::distance(lead, Vec2::lerp(from, to, 0.5f)), 0, 0.01f);
}

TEST_F(ManTest, LaterTapsDoNotRestartTheCountdown) {
    makeLevel();
    man->startCountdown();
    play(10);
    man->startCountdown();
    man->startCountdown();
    play(5);
    // 10 + 5 gives 15; a countdown restarted by the later taps would read about 5.
    EXPECT_NEAR(controller->timeUsed(), 15, 1.5f / 60);
}

TEST_F(ManTest, FuseBurningOutExplodesTheManAndLosesTheLevel) {
    // Three limits of one second make a three-second fuse: still lit at 2.9, gone at 3.1.
    limit->Time1 = limit->Time2 = limit->Time3 = 1;
    makeLevel();
    man->startCountdown();
    play(2.9);
    EXPECT_TRUE(man->lead->activeSelf());
    play(0.2);
    EXPECT_FALSE(man->lead->activeSelf());
    EXPECT_TRUE(head()->failed);
    EXPECT_NE(GameObject::find("Boom"), nullptr);
    EXPECT_FALSE(joint("armL")->enabled());  // the body is blown apart
    EXPECT_EQ(GameController::starCount, 0);
    // The dialog follows the explosion after a delay, so it is looked for only 2.1 s later.
    play(2.1);
    EXPECT_EQ(currentDialog(), DialogType::lose);
}

TEST_F(ManTest, RainOnTheHeadWinsOnce) {
    makeLevel();
    man->startCountdown();
    makeRain();
    play(1.5);
    EXPECT_TRUE(head()->finish);
    EXPECT_FALSE(man->lead->activeSelf());
    EXPECT_NE(GameObject::find("SmokeWater"), nullptr);
    play(3);  // the rain keeps hitting
    EXPECT_EQ(currentDialog(), DialogType::win);
    // A second win from the drops that keep falling would make this 2.
    EXPECT_EQ(dialogsOpened, 1);
}

TEST_F(ManTest, RainAfterTheExplosionDoesNotWin) {
    // The limits add up to 0.3 s, so the man has exploded before the rain is made at 0.5 s.
    limit->Time1 = limit->Time2 = limit->Time3 = 0.1f;
    makeLevel();
    man->startCountdown();
    play(0.5);
    ASSERT_TRUE(head()->failed);
    makeRain();
    play(3);
    EXPECT_FALSE(head()->finish);
    EXPECT_EQ(currentDialog(), DialogType::lose);
    EXPECT_EQ(dialogsOpened, 1);
}

TEST_F(ManTest, AWonManCannotBeTornApart) {
    makeLevel();
    // Weakened before the win, so the arm stays on only if onWin replaces this limit before the
    // joint gives way.
    joint("armL")->setBreakForce(0.5f);  // lower than the arm's weight
    man->onWin();
    play(1);
    EXPECT_TRUE(joint("armL")->isConnected());
    EXPECT_EQ(manObj->findChild("armL")->parent(), manObj);
    for (const char* part : {"head", "armL", "armR", "legL", "legR"})
        EXPECT_FLOAT_EQ(joint(part)->breakForce(), Man::LOCKED_BREAK_FORCE) << part;
}

// Levels drop him from up to a screen's height; landing must not tear off a limb, which would then
// lie where he landed while the rest of him goes on into the pool.
TEST_F(ManTest, AFallFromTheTopOfTheScreenLeavesHimWhole) {
    for (float tilt : {0.f, 30.f}) {
        makeLevel({0, 14});
        manObj->transform().setRotation(tilt);
        play(3);
        for (const char* part : {"armL", "armR", "legL", "legR"}) {
            GameObject* limb = manObj->findChild(part);
            // A limb that came off is no longer found under the man; the null check turns that
            // into a readable failure.
            HingeJoint2D* hinge = limb ? limb->getComponent<HingeJoint2D>() : nullptr;
            EXPECT_TRUE(hinge && hinge->isConnected()) << part << " came off, tilted " << tilt;
        }
        EXPECT_FALSE(head()->failed) << "tilted " << tilt;
        // The next tilt calls makeLevel again, so this man and controller go first, and the frame
        // lets the destruction take effect.
        GameObject::destroy(manObj);
        GameObject::destroy(&controller->gameObject());
        frame();
    }
}

TEST_F(ManTest, APartWhoseJointBreaksFallsAwayWithItsHangersOneFrameLater) {
    makeLevel();
    GameObject* arm = manObj->findChild("armL");
    GameObject* leg = manObj->findChild("legL");
    // The leg is listed as hanging on the arm, so it must fall as well although its own joint was
    // not weakened.
    arm->getComponent<ManBodyItem>()->hingeConnectToMe = {leg};
    joint("armL")->setBreakForce(0.5f);
    // The cap of 60 frames makes a joint that holds fail at the assertion below instead of looping
    // for ever.
    int frames = 0;
    while (arm->getComponent<HingeJoint2D>() && frames++ < 60) frame();
    ASSERT_EQ(arm->getComponent<HingeJoint2D>(), nullptr) << "the joint did not break";
    EXPECT_EQ(arm->parent(), manObj);  // not yet
    frame();
    EXPECT_EQ(arm->parent(), nullptr);
    EXPECT_EQ(leg->parent(), nullptr);
    EXPECT_FALSE(head()->failed);
    play(3);
    EXPECT_FALSE(presenter->current);  // losing an arm does not lose the level
}

TEST_F(ManTest, HeadTornOffBeforeAnyTapExplodesTheMan) {
    makeLevel();
    joint("head")->setBreakForce(0.5f);
    play(0.5);
    EXPECT_TRUE(head()->failed);
    // Nothing started the countdown, so the explosion comes from the lost head alone.
    EXPECT_FALSE(man->hasStartCountdown);
    play(2.1);
    EXPECT_EQ(currentDialog(), DialogType::lose);
}

TEST_F(ManTest, ReDealLiftsTheWholeManByItsBaseOrder) {
    makeLevel();
    // The template's parts are ordered 1..7 and its ManReDeal adds 10.
    EXPECT_EQ(manObj->findChild("armR")->getComponent<SpriteRenderer>()->sortingOrder, 11);
    EXPECT_EQ(manObj->findChild("head")->getComponent<SpriteRenderer>()->sortingOrder, 14);
    // The lead sits below the head, not directly under the man: 7 + 10 = 17 shows that the lift
    // reaches deeper children, and particles as well as sprites.
    GameObject* lead = manObj->findChild("head/lead");
    EXPECT_EQ(lead->getComponent<SpriteRenderer>()->sortingOrder, 17);
    EXPECT_EQ(lead->getComponent<ParticleSystem>()->sortingOrder, 17);
    EXPECT_NE(lead->getComponent<RealTimeParticle>(), nullptr);
}
