/*
 * Checks the rules by which a level counts as lost before the fuse burns out, and the polling that
 * turns a rule into a report. Tests of the polling put a detector on a switched-off object, set
 * its fields, start it and let frames pass until the controller's retry countdown shows. Tests of
 * a rule alone build the detector directly, hand it the man and call isFail(), so no polling or
 * confirmation takes part. Either way makeLevel() comes first where a man or a controller is
 * needed, and where a rule wants a man at rest the test lets him settle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/levelplay/FailDetector.h"
#include "game/levelplay/FailDetectorSwitch.h"
#include "game/levelplay/LevelFixture.h"
#include "game/levelplay/detectors/FailDetectorFall.h"
#include "game/levelplay/detectors/FailDetectorHeights.h"
#include "game/levelplay/detectors/FailDetectorZones.h"
#include "game/levelplay/detectors/FailDetector_catapult_3.h"
#include "game/levelplay/detectors/FailDetector_catapult_5.h"
#include "game/levelplay/detectors/FailDetector_fan_7.h"
#include "game/levelplay/detectors/FailDetector_home.h"
#include "game/levelplay/detectors/FailDetector_keep.h"
#include "game/levelplay/detectors/FailDetector_seesaw_9.h"
#include "game/levelplay/detectors/FailDetector_shower_2.h"
#include "game/levelplay/detectors/FailDetector_sliderA8.h"
#include "game/levelplay/props/ClickDismiss.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace {
// A detector whose rule the test decides.
class ScriptedDetector : public FailDetector {
public:
    // Has to be set before startDetector(): isFail() calls it without a check, and an empty
    // std::function throws. evaluations counts the calls, which shows whether the detector is
    // polling.
    std::function<bool()> rule;
    int evaluations = 0;
    bool isFail() override {
        ++evaluations;
        return rule();
    }
};
}  // namespace

class FailDetectorTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        makeGround();
        taps = GameObject::create("ClickDismiss")->addComponent<ClickDismiss>();
    }

    // A detector of type T, switched on once the level runs (the controller switches it off).
    template <class T>
    T* makeDetector() {
        auto* o = GameObject::create("FailDetector");
        // Switched off before the component is added, so the detector does not run until the test
        // has filled in its fields. detectorObj keeps only the latest detector made, and that is
        // the one startDetector() starts.
        o->setActive(false);
        T* d = o->addComponent<T>();
        detectorObj = o;
        return d;
    }
    void startDetector() {
        detectorObj->setActive(true);
        frame();
    }
    bool reported() const { return controller->failTry->activeSelf(); }
    // What the tap handler tells its listeners when a prop is tapped away.
    void tap(GameObject& prop) { taps->onDismiss.raise(prop); }
    // The man lying still on the ground.
    void settle() {
        play(3);
        ASSERT_FALSE(man->isMoving());
    }

    ClickDismiss* taps = nullptr;
    GameObject* detectorObj = nullptr;
};

TEST_F(FailDetectorTest, MotionRuleUsesSpeedThenTurnRate) {
    auto* o = GameObject::create("body");
    auto* rb = o->addComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    frame();
    struct Case {
        Vec2 velocity;
        float degreesPerSecond;
        bool moving;
    } cases[] = {
        {{0.05f, 0}, 4, false}, {{0.05f, 0}, 5, true},        {{0, 0.05f}, -5, true},
        {{0.1f, 0}, 0, true},   {{0, -0.099f}, -4.9f, false},
    };
    // Reaching either limit is enough: a speed of 0.1, or a turn of 5 degrees per second in either
    // direction. Just under both, at 0.099 and 4.9, the body counts as still. No frame passes
    // between setting and reading, so drag cannot alter the numbers.
    for (const Case& c : cases) {
        rb->setVelocity(c.velocity);
        rb->setAngularVelocity(c.degreesPerSecond);
        EXPECT_EQ(FailDetector::isMoving(*rb), c.moving)
            << c.velocity.x << "," << c.velocity.y << " " << c.degreesPerSecond;
    }
}

TEST_F(FailDetectorTest, ViewEdgesCountAsOutside) {
    // 540x960 headless with an orthographic size of 8: x in -4.5..4.5, y in -8..8.
    EXPECT_TRUE(FailDetector::isInScreen({0, 0}));
    EXPECT_TRUE(FailDetector::isInScreen({4.4f, -7.9f}));
    // The half width is 8 * 540 / 960 = 4.5. Other tests rely on these edges when they put
    // something at x = 6 or y = -9 to have it out of the view.
    EXPECT_FALSE(FailDetector::isInScreen({-4.5f, 0}));
    EXPECT_FALSE(FailDetector::isInScreen({4.5f, 0}));
    EXPECT_FALSE(FailDetector::isInScreen({0, 8}));
    EXPECT_FALSE(FailDetector::isInScreen({0, -8}));
}

TEST_F(FailDetectorTest, AFailureIsReportedOnlyWhenTheRuleStillHoldsAFifthOfASecondLater) {
    makeLevel();
    auto* d = makeDetector<ScriptedDetector>();
    // The first evaluation sees 1 > 0 and starts a confirmation; the one that ends it sees 0 > 0,
    // so nothing is reported.
    int holds = 1;  // a bounce passing through rest: true at one evaluation only
    d->rule = [&] { return holds-- > 0; };
    startDetector();
    play(0.5);
    EXPECT_FALSE(reported());
    EXPECT_FALSE(d->isConfirming);

    d->rule = [] { return true; };
    frame();
    EXPECT_TRUE(d->isConfirming);
    int before = d->evaluations;
    // 0.15 s is short of the 0.2 s wait, and 0.1 s more passes it. The second look then reports
    // and the detector's object goes, so a frame later find() no longer sees it.
    play(0.15);
    EXPECT_FALSE(reported());
    EXPECT_EQ(d->evaluations, before);  // no polling while confirming
    play(0.1);
    EXPECT_TRUE(reported());
    frame();
    EXPECT_EQ(GameObject::find("FailDetector"), nullptr);  // reports once
}

TEST_F(FailDetectorTest, AWinDuringTheConfirmationReportsNothing) {
    makeLevel();
    auto* d = makeDetector<ScriptedDetector>();
    d->rule = [] { return true; };
    startDetector();
    ASSERT_TRUE(d->isConfirming);
    // A Ref turns false once its object is destroyed, which tells a detector that was only
    // switched off from one that has reported.
    Ref<GameObject> detector = detectorObj;
    controller->onLevelComplete();
    play(0.3);
    EXPECT_FALSE(reported());
    EXPECT_TRUE(detector);  // switched off, not reported and gone
}

TEST_F(FailDetectorTest, GeneralRuleWaitsForTheExpectedTaps) {
    makeLevel();
    auto* d = makeDetector<FailDetector>();
    // One tap still to come holds the rule back although the man lies still. The block tapped
    // below counts although the detector was never told of it, and 0.3 s then covers the
    // confirmation.
    d->clickableCount = 1;
    startDetector();
    settle();
    EXPECT_FALSE(reported());
    tap(*GameObject::create("block"));
    EXPECT_EQ(d->clickableCount, 0);
    play(0.3);
    EXPECT_TRUE(reported());
}

TEST_F(FailDetectorTest, GeneralRuleIgnoresMovingBodiesOutsideTheView) {
    makeLevel();
    auto* d = makeDetector<FailDetector>();
    auto* far = GameObject::create("far");
    // Far beyond the edge at 4.5. A speed of 1 would count as moving inside the view, and without
    // gravity the body does not fall either, so its place is what lets the failure through.
    far->transform().setPosition({20, 0});
    auto* rb = far->addComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setVelocity({1, 0});
    d->rigid = {rb};
    startDetector();
    settle();
    EXPECT_TRUE(reported());
}

TEST_F(FailDetectorTest, GeneralRuleWaitsForMovingBodiesInTheView) {
    makeLevel();
    auto* d = makeDetector<FailDetector>();
    auto* near = GameObject::create("near");
    near->transform().setPosition({-3, 0});
    auto* rb = near->addComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setAngularVelocity(90);
    // Without angular drag the body keeps turning at 90 degrees per second, well above the limit
    // of 5, while the man settles. It is then the one thing that holds the report back.
    rb->setAngularDrag(0);
    d->rigid = {rb};
    startDetector();
    settle();
    EXPECT_FALSE(reported());
}

TEST_F(FailDetectorTest, GeneralRuleFailsAManWhoLeftTheView) {
    makeLevel({0, 20});  // falling from above the view
    makeDetector<FailDetector>();
    startDetector();
    // He is still falling, so rest cannot be the reason; being out of the view is enough, even
    // above it.
    play(0.3);
    EXPECT_TRUE(man->isMoving());
    EXPECT_TRUE(reported());
}

TEST_F(FailDetectorTest, KeepVariantFailsOnceAKeptObjectIsGoneWhateverTapsAreLeft) {
    makeLevel();
    settle();
    struct Case {
        const char* what;
        std::function<void(GameObject&)> change;
        bool fails;
    } cases[] = {
        {"in view", [](GameObject&) {}, false},
        {"below the view",
         [](GameObject& o) {
             o.transform().setPosition({0, -9});
         },
         true},
        {"switched off", [](GameObject& o) { o.setActive(false); }, true},
        {"destroyed", [](GameObject& o) { GameObject::destroy(&o); }, true},
    };
    for (const Case& c : cases) {
        // A fresh detector for each case, as the checks below change its taps. With a tap left
        // only the kept object can fail him; with none left the resting man fails, whether or not
        // the tank is still there.
        FailDetector_keep d;
        d.man = man;
        d.clickableCount = 1;  // taps are left: the general rule alone would wait
        auto* tank = GameObject::create("tank");
        d.keep = {tank};
        c.change(*tank);
        frame();
        EXPECT_EQ(d.isFail(), c.fails) << c.what;
        d.clickableCount = 0;
        EXPECT_TRUE(d.isFail()) << c.what << ": the man at rest fails by the general rule";
    }
}

TEST_F(FailDetectorTest, KeepVariantJudgesAManNearAGlueByWhatThatGlueIsThere) {
    makeLevel();
    settle();
    auto* glue = GameObject::create("glue");
    glue->transform().setPosition(man->head->transform().position() + Vec2{1, 0});
    // With no tap left the general rule would fail the resting man, so a false from wait is the
    // glue's doing. The other detector has a tap left, so a true from lost is the glue's doing.
    // The glue is 1 away from his head: a radius of 1.5 reaches it and 0.9 does not.
    FailDetector_keep wait;  // a glue that can still drop him into the water
    wait.man = man;
    wait.waitNear = {glue};
    FailDetector_keep lost;  // a glue that has caught him where nothing can save him
    lost.man = man;
    lost.lostNear = {glue};
    lost.clickableCount = 1;  // taps are left: the general rule alone would wait
    struct Case {
        float radius;
        bool glueThere;
        bool waitFails, lostFails;
    } cases[] = {
        {1.5f, true, false, true},
        {0.9f, true, true, false},   // too far from it: the general rule decides
        {1.5f, false, true, false},  // tapped away: it holds him no more
    };
    for (const Case& c : cases) {
        glue->setActive(c.glueThere);
        wait.nearRadius = lost.nearRadius = c.radius;
        EXPECT_EQ(wait.isFail(), c.waitFails) << c.radius << " " << c.glueThere;
        EXPECT_EQ(lost.isFail(), c.lostFails) << c.radius << " " << c.glueThere;
    }
}

TEST_F(FailDetectorTest, FallVariantNeedsTheManAtRest) {
    makeLevel({0, 3});
    makeDetector<FailDetector_fall_4>();
    startDetector();
    // No taps are awaited and this variant has no height of its own, so his motion is what holds
    // the report back here.
    play(0.5);
    EXPECT_FALSE(reported());  // still falling onto the ground
    play(3);
    EXPECT_TRUE(reported());
}

TEST_F(FailDetectorTest, FallHeightVariantKeepsAManAboveTheLineAlive) {
    makeLevel();
    makeDetector<FailDetector_fall_3>();  // the man rests at about -0.7, above -6.5
    startDetector();
    settle();
    // At rest with no taps left he would fail by the general rule. The extra second leaves ample
    // room for a confirmation, so his height is what saves him.
    play(1);
    EXPECT_FALSE(reported());
}

class FailDetectorCatapult5Test : public FailDetectorTest {
protected:
    void SetUp() override {
        FailDetectorTest::SetUp();
        makeLevel();
        d = makeDetector<FailDetector_catapult_5>();
        trigger = GameObject::create("trigger");
        balloon = GameObject::create("balloon");
        balloon->transform().setPosition({0, 5});
        d->trigger = trigger;
        d->balloon = balloon;
        d->minY = 0;
        startDetector();
    }
    FailDetector_catapult_5* d = nullptr;
    GameObject* trigger = nullptr;
    GameObject* balloon = nullptr;
};

TEST_F(FailDetectorCatapult5Test, ABalloonThatSankBelowTheLineSixSecondsAfterTheTriggerFails) {
    tap(*trigger);
    EXPECT_EQ(d->clickableCount, -1);  // the base listener hears the tap too
    play(3);
    // What counts is where the balloon is at the check, not where it was at the tap. 3 + 2.9 = 5.9
    // s is still before the check and 6.05 s is after it. Once failed is set the rule holds, but
    // the report waits for the usual 0.2 s as well.
    balloon->transform().setPosition({0, -1});
    play(2.9);
    EXPECT_FALSE(d->failed);
    play(0.15);
    EXPECT_TRUE(d->failed);
    EXPECT_FALSE(reported());
    play(0.25);
    EXPECT_TRUE(reported());
}

TEST_F(FailDetectorCatapult5Test, APoppedOrHighBalloonDoesNotFail) {
    tap(*GameObject::create("other"));  // not the trigger: no check
    balloon->transform().setPosition({0, -1});
    play(7);
    EXPECT_FALSE(d->failed);

    balloon->transform().setPosition({0, 5});
    tap(*trigger);
    play(6.5);
    EXPECT_FALSE(d->failed);  // still high at the check, which is not repeated
    balloon->transform().setPosition({0, -1});
    play(7);
    EXPECT_FALSE(d->failed);

    // The balloon is still at -1 from the step before, below the line. It goes three seconds after
    // this tap, before the six seconds are over, and a balloon that is gone does not count as
    // sunk.
    tap(*trigger);
    play(3);
    GameObject::destroy(balloon);
    play(4);
    EXPECT_FALSE(d->failed);
    EXPECT_FALSE(reported());
}

TEST_F(FailDetectorTest, LevelVariantsApplyTheirOwnRules) {
    makeLevel();
    settle();
    const Vec2 head = man->head->transform().position();
    const Vec2 link = man->link->transform().position();
    ASSERT_GT(link.y, -4);  // resting on the ground, above every fixed fall height

    FailDetector_fall_10 fall10;
    FailDetector_fall_6 fall6;
    FailDetector_seesaw_7 seesaw7;
    FailDetector_fall_4 fall4;
    for (FailDetector* d : std::initializer_list<FailDetector*>{&fall10, &fall6, &seesaw7, &fall4})
        d->man = man;
    // He lies above the heights of these three, so rest alone does not fail him. fall4 has no
    // height and fails him right here.
    EXPECT_FALSE(fall10.isFail());
    EXPECT_FALSE(fall6.isFail());
    EXPECT_FALSE(seesaw7.isFail());
    EXPECT_TRUE(fall4.isFail());

    FailDetector_catapult_3 catapult3;
    catapult3.man = man;
    catapult3.minY = -5;
    // The first area lies on his head, then moves off and leaves him in neither; the second is
    // then brought to him. At the end the line is raised to his head while the second area still
    // holds him, and the line wins.
    catapult3.center1 = head;
    catapult3.radio1 = 1;
    catapult3.center2 = {10, 10};
    EXPECT_FALSE(catapult3.isFail());  // still in the first catch area
    catapult3.center1 = {-10, 10};
    EXPECT_TRUE(catapult3.isFail());  // outside both, at rest
    catapult3.center2 = head + Vec2{0.5f, 0};
    catapult3.radio2 = 1;
    EXPECT_FALSE(catapult3.isFail());
    catapult3.minY = head.y;
    EXPECT_TRUE(catapult3.isFail());  // fell to the line

    FailDetector_fan_7 fan7;
    fan7.man = man;
    fan7.minY = -5;
    // The corner marks a region to its right and above it. His link is first left of the corner,
    // then right and above, then right but below, and only the second fails. Raising minY to the
    // link fails him in that last place too, so reaching the line exactly is enough.
    fan7.rightTop = link + Vec2{0.5f, -0.5f};
    EXPECT_FALSE(fan7.isFail());  // not right of the corner
    fan7.rightTop = link - Vec2{0.5f, 0.5f};
    EXPECT_TRUE(fan7.isFail());
    fan7.rightTop = link + Vec2{-0.5f, 0.5f};
    EXPECT_FALSE(fan7.isFail());  // not above it
    fan7.minY = link.y;
    EXPECT_TRUE(fan7.isFail());

    FailDetector_seesaw_9 seesaw9;
    seesaw9.man = man;
    seesaw9.center = head;
    seesaw9.radio = 1;
    EXPECT_FALSE(seesaw9.isFail());
    seesaw9.center = head + Vec2{2, 0};
    EXPECT_TRUE(seesaw9.isFail());
    seesaw9.clickableCount = 1;  // the general rule must hold too
    EXPECT_FALSE(seesaw9.isFail());

    FailDetector_sliderA8 sliderA8;
    sliderA8.man = man;
    auto* ball = GameObject::create("ball");
    sliderA8.ball = ball;
    // The man lies still with no taps left, yet only the ball decides: it fails at exactly -10 and
    // not at -9.9.
    ball->transform().setPosition({0, -9.9f});
    EXPECT_FALSE(sliderA8.isFail());
    ball->transform().setPosition({0, -10});
    EXPECT_TRUE(sliderA8.isFail());
}

TEST_F(FailDetectorTest, FallVariantsFailAManAtRestAtOrBelowTheirOwnHeight) {
    makeLevel();
    settle();
    FailDetector_fall_10 fall10;
    FailDetector_fall_3 fall3;
    FailDetector_fall_4 fall4;
    FailDetector_fall_6 fall6;
    FailDetector_seesaw_7 seesaw7;
    struct Case {
        const char* name;
        FailDetectorFall* detector;
        std::optional<float> height;
    } cases[] = {
        {"fall_10", &fall10, -4.f}, {"fall_3", &fall3, -6.5f},    {"fall_4", &fall4, std::nullopt},
        {"fall_6", &fall6, -8.f},   {"seesaw_7", &seesaw7, -4.f},
    };
    // Moves the resting man so that his link is at `y`; the physics has no step to undo it.
    const auto putLinkAt = [&](float y) {
        // Moving the whole man by the difference puts the link on y wherever it sits on him: a
        // link at -0.7 wanted at -4.01 needs a shift of -3.31.
        const float shift = y - man->link->transform().position().y;
        manObj->transform().setPosition(manObj->transform().position() + Vec2{0, shift});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.detector->man = man;
        // fall_4 has no height, so 5 is merely a place to try it, and it fails him at 4.99 and
        // 5.01 alike.
        const float line = c.height.value_or(5.f);
        putLinkAt(line - 0.01f);
        EXPECT_TRUE(c.detector->isFail());
        putLinkAt(line + 0.01f);
        EXPECT_EQ(c.detector->isFail(), !c.height);  // above the line: only fall_4 has none
        putLinkAt(line - 0.01f);
        man->headRb->setVelocity({0.5f, 0});
        EXPECT_FALSE(c.detector->isFail());  // still moving
        // Stops him again; otherwise the next case would find him moving and not fail him below
        // its line.
        man->headRb->setVelocity({});
    }
}

// With taps still to make, the heights decide: a man lying low, a man out of the view, a key body
// fallen away; once the taps are spent, the general rule.
TEST_F(FailDetectorTest, HeightsVariantFailsWhatNoTapLeftCanSave) {
    makeLevel();
    settle();
    const float link = man->link->transform().position().y;
    GameObject* rock = GameObject::create("rock");
    GameObject* board = GameObject::create("board");
    FailDetectorHeights d;
    d.man = man;
    d.keys = {rock, board};
    d.keyMinY = -3;
    // With two taps left a true has to come from his height, the view or the keys. The missing
    // board fails him at rest, but not while he moves at 0.5.
    struct Case {
        const char* what;
        float manMinY;  // relative to where his link rests
        Vec2 rockAt;
        bool boardGone, moving, headAway;
        int tapsLeft;
        bool fails;
    } cases[] = {
        {"at rest above the line, taps left", -0.5f, {0, 2}, false, false, false, 2, false},
        {"at rest on the line", 0, {0, 2}, false, false, false, 2, true},
        {"a key below its line", -0.5f, {0, -3.1f}, false, false, false, 2, true},
        {"a key out of the view", -0.5f, {6, 2}, false, false, false, 2, true},
        {"a key tapped away", -0.5f, {0, 2}, true, false, false, 2, true},
        {"a key tapped away, he still moving", -0.5f, {0, 2}, true, true, false, 2, false},
        {"taps spent, all at rest", -0.5f, {0, 2}, false, false, false, 0, true},
        {"the man out of the view", -0.5f, {0, 2}, false, false, true, 2, true},  // last: his head stays away
    };
    for (const Case& c : cases) {
        // An offset of -0.5 sets the line half a unit below his link, and 0 sets it exactly at the
        // link, which already counts as low.
        d.manMinY = link + c.manMinY;
        d.clickableCount = c.tapsLeft;
        rock->transform().setPosition(c.rockAt);
        board->setActive(!c.boardGone);
        man->headRb->setVelocity({c.moving ? 0.5f : 0, 0});
        if (c.headAway) man->headRb->setPosition({0, 12});
        EXPECT_EQ(d.isFail(), c.fails) << c.what;
    }
}

TEST_F(FailDetectorTest, ShowerVariantComparesTheTriggerWithBothBoxes) {
    makeLevel();
    auto box = [](const char* name, Vec2 at) {
        auto* o = GameObject::create(name);
        o->transform().setPosition(at);
        auto* rb = o->addComponent<Rigidbody2D>();
        // Gravity does not pull a kinematic body, so the boxes stay at the heights the rule
        // compares.
        rb->setBodyType(RigidbodyType2D::Kinematic);
        return rb;
    };
    FailDetector_shower_2 d;
    d.man = man;
    d.box1 = box("box1", {-2, -3});
    d.box2 = box("box2", {2, -3});
    auto* trigger = GameObject::create("trigger");
    trigger->transform().setPosition({0, -0.9f});
    d.trigger = trigger;
    frame();

    EXPECT_TRUE(d.isFail());  // 2.1 above both, nothing moving
    d.clickableCount = 1;
    EXPECT_FALSE(d.isFail());
    d.clickableCount = 0;
    // No frame passes while the speeds are tried, so the boxes do not move and only the velocity
    // is judged: 0.2 downwards holds the rule back, 0.5 sideways does not.
    d.box2->setVelocity({0, -0.2f});
    EXPECT_FALSE(d.isFail());  // a box still falling
    d.box2->setVelocity({0.5f, 0});
    EXPECT_TRUE(d.isFail());  // sideways motion does not count
    d.box2->setVelocity({});
    // From -0.9 down to -2.5 is 1.6, against 2.1 before. The first box is still 2.1 below, so
    // clearing one box is not enough.
    d.box2->setPosition({2, -2.5f});
    EXPECT_FALSE(d.isFail());  // only 1.6 above the second box
    d.box2->setPosition({6, -3});
    EXPECT_TRUE(d.isFail());  // a box out of the view
    // Back where the rule held before, so the missing trigger is the only reason for the last
    // answer.
    d.box2->setPosition({2, -3});
    GameObject::destroy(trigger);
    frame();
    EXPECT_FALSE(d.isFail());
}

TEST_F(FailDetectorTest, TheSwitchStartsTheDetectorAfterTheFirstTapWhileTheFuseBurns) {
    makeLevel();
    auto* d = makeDetector<ScriptedDetector>();
    d->rule = [] { return false; };
    auto* sw = GameObject::create("switch")->addComponent<FailDetectorSwitch>();
    sw->detector = detectorObj;
    sw->delay = 1;
    frame();
    // Twice the delay passes without a tap, so the delay does not run from the start of the level.
    // After the tap and the start of the countdown the detector is still off at 0.9 s and on by
    // 1.1 s. Its rule never holds, so evaluations is what shows that it polls.
    play(2);
    EXPECT_FALSE(detectorObj->activeSelf());  // nothing tapped yet

    auto* block = GameObject::create("block");
    tap(*block);
    man->startCountdown();
    play(0.9);
    EXPECT_FALSE(detectorObj->activeSelf());
    play(0.2);
    EXPECT_TRUE(detectorObj->activeSelf());
    EXPECT_GT(d->evaluations, 0);
}

TEST_F(FailDetectorTest, TheSwitchLeavesTheDetectorOffOnceTheLevelIsWon) {
    makeLevel();
    // The rule holds from the start, so a detector switched on would soon report; the silence at
    // the end is the win's doing.
    makeDetector<ScriptedDetector>()->rule = [] { return true; };
    auto* sw = GameObject::create("switch")->addComponent<FailDetectorSwitch>();
    sw->detector = detectorObj;
    frame();
    tap(*GameObject::create("block"));
    man->startCountdown();
    controller->onLevelComplete();
    play(1.5);
    EXPECT_FALSE(detectorObj->activeSelf());
    EXPECT_FALSE(reported());
}

TEST_F(FailDetectorTest, HomeVariantKeepsAManWaitingAtHomeAliveWhileHisKeysRemain) {
    makeLevel();
    settle();
    const Vec2 head = man->head->transform().position();
    FailDetector_home d;
    d.man = man;
    // The places are 3 and 0.5 from his head, so a radius of 0.8 reaches only the second. Waiting
    // there keeps him alive as long as no key is missing; one switched off or destroyed is enough
    // to lose.
    d.homes = {head + Vec2{3, 0}, head + Vec2{0.5f, 0}};  // waiting at the second
    d.homeRadius = 0.8f;
    auto* balloon = GameObject::create("balloon");
    auto* lid = GameObject::create("lid");
    d.keys = {balloon, lid};
    EXPECT_FALSE(d.isFail());  // waiting with both keys

    lid->setActive(false);  // tapped away
    EXPECT_TRUE(d.isFail());
    lid->setActive(true);
    GameObject::destroy(balloon);  // popped
    frame();
    EXPECT_TRUE(d.isFail());

    d.perches = {head};  // a perch needs no key
    EXPECT_FALSE(d.isFail());
    d.perches.clear();

    // With no keys listed the home asks for none, so from here the distance alone decides until a
    // tap is left.
    d.keys.clear();
    EXPECT_FALSE(d.isFail());
    d.homes.pop_back();  // the other place is 3 away
    EXPECT_TRUE(d.isFail());
    d.clickableCount = 1;  // the general rule must hold too
    EXPECT_FALSE(d.isFail());
}

class FailDetectorZoneTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        makeGround();
        makeLevel();
        // The detector is a plain member and never sits on an object, so nothing polls it and a
        // test calls isFail() itself. The man can be handed over only after makeLevel() has made
        // him.
        d.man = man;
    }
    // A crate dropped at `at` onto the ground.
    Rigidbody2D* crate(Vec2 at) {
        auto* o = GameObject::create("crate");
        o->transform().setPosition(at);
        o->addComponent<BoxCollider2D>()->setSize({0.8f, 0.8f});
        return o->addComponent<Rigidbody2D>();
    }
    FailDetectorZones d;
};

TEST_F(FailDetectorZoneTest, TheManFallenToTheLineOrAtRestInABoxLoses) {
    play(3);
    ASSERT_FALSE(man->isMoving());
    const Vec2 head = man->head->transform().position();
    // Neither a floor nor a box is set yet, and a man at rest with no taps left is still alive:
    // the general rule does not apply here.
    EXPECT_FALSE(d.isFail());
    d.minY = man->link->transform().position().y;
    EXPECT_TRUE(d.isFail());
    // Takes the floor away again, as it would go on failing him and hide what the boxes decide.
    d.minY = FailDetectorZones::NO_FLOOR;
    d.zones = {{nullptr, true, head + Vec2{2, -1}, head + Vec2{3, 1}}};
    EXPECT_FALSE(d.isFail());  // resting beside the box
    d.zones = {{nullptr, true, head - Vec2{0.5f, 0.5f}, head + Vec2{0.5f, 0.5f}}};
    EXPECT_TRUE(d.isFail());
}

TEST_F(FailDetectorZoneTest, ABodyLosesOnlyOnceItRestsInsideItsBox) {
    Rigidbody2D* rb = crate({3, 4});
    // The box reaches from below the resting crate to above its drop at y = 4, so the crate is
    // inside it throughout and only its motion separates the first answer from the second.
    d.zones = {{rb, false, {2.5f, -1}, {3.5f, 5}}};
    play(0.3);
    EXPECT_FALSE(d.isFail());  // still falling through the box
    play(2);
    EXPECT_TRUE(d.isFail());
    d.zones[0].max.y = -0.7f;  // the crate rests just above the box now
    EXPECT_FALSE(d.isFail());
    // Opens the box to its full height again, so the crate's absence is what decides next.
    d.zones[0].max.y = 5;
    GameObject::destroy(&rb->gameObject());
    frame();
    EXPECT_FALSE(d.isFail());  // a body that is gone rests nowhere
}

TEST_F(FailDetectorZoneTest, AKeptPropThatIsGoneOrOutOfViewLoses) {
    auto* balloon = GameObject::create("balloon");
    d.keep = {{balloon, {}, true}};
    EXPECT_FALSE(d.isFail());
    // Just below the bottom edge at -8. Being switched off or destroyed loses as well, unlike a
    // body in a zone, which stops counting once it is gone.
    balloon->transform().setPosition({0, -8.1f});
    EXPECT_TRUE(d.isFail());
    balloon->transform().setPosition({0, 0});
    balloon->setActive(false);
    EXPECT_TRUE(d.isFail());
    balloon->setActive(true);
    GameObject::destroy(balloon);
    frame();
    EXPECT_TRUE(d.isFail());
}

TEST_F(FailDetectorZoneTest, APropKeptUntilItsWorkIsDoneMayGoAfterwards) {
    auto* rock = GameObject::create("rock");
    auto* glass = GameObject::create("glass");
    // The entry holds the prop, the object whose end releases it, and whether it is kept for good.
    // The rock stays out of view in both checks; only the glass changes the answer.
    d.keep = {{rock, glass, false}};
    rock->transform().setPosition({0, -9});  // fallen away with the glass still whole
    EXPECT_TRUE(d.isFail());
    GameObject::destroy(glass);  // broken: the rock's work is done
    frame();
    EXPECT_FALSE(d.isFail());
}

TEST_F(FailDetectorZoneTest, ZonesReadFromLevelData) {
    // The second zone names no body and is read as the man's. In keep a plain name means kept for
    // good, while the object form names what ends it. Names resolve to objects of the same scene,
    // here even the detector's own.
    auto roots = SceneLoader::build(Json::parse(R"([
        {"name": "crate", "components": [{"type": "Rigidbody2D"}]},
        {"name": "detector", "components": [{"type": "FailDetectorZones", "minY": -6, "zones": [
            {"body": "crate", "min": [-1, 0], "max": [1, 2]}, {"min": [2, -3], "max": [4, -1]}],
            "keep": ["crate", {"object": "crate", "until": "detector"}]}]}])"),
                                    "zones");
    auto* read = roots[1]->getComponent<FailDetectorZones>();
    ASSERT_EQ(read->zones.size(), 2u);
    EXPECT_EQ(read->zones[0].body.get(), roots[0]->getComponent<Rigidbody2D>());
    EXPECT_FALSE(read->zones[0].man);
    EXPECT_TRUE(read->zones[1].man);
    EXPECT_EQ(read->zones[1].max, (Vec2{4, -1}));
    EXPECT_EQ(read->minY, -6);
    ASSERT_EQ(read->keep.size(), 2u);
    EXPECT_TRUE(read->keep[0].always);
    EXPECT_EQ(read->keep[1].until.get(), roots[1]);

    // In turn: no max, a min to the right of the max, a list in place of an object, a body the
    // scene does not have, a kept object without an end, and a number. The object is called d so
    // that the fifth entry does find its prop.
    for (const char* field :
         {R"("zones": [{"min": [0, 0]}])", R"("zones": [{"min": [1, 0], "max": [0, 1]}])",
          R"("zones": [[0, 0, 1, 1]])", R"("zones": [{"body": "nowhere", "min": [0, 0], "max": [1, 1]}])",
          R"("keep": [{"object": "d"}])", R"("keep": [3])"}) {
        SCOPED_TRACE(field);
        std::string scene =
            std::string(R"([{"name": "d", "components": [{"type": "FailDetectorZones", )") + field + "}]}]";
        try {
            SceneLoader::build(Json::parse(scene), "bad");
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            // Skips the opening quote and takes four letters, so a field added to the list has to
            // begin with its quoted name.
            std::string name = std::string(field).substr(1, 4);  // "zone" or "keep"
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}
