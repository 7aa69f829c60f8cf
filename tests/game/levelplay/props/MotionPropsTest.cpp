/*
 * Times the props that move, turn, spawn or remove themselves by the clock. The tests run frame by
 * frame and sample a waypoint index, an angle or a count of live rocks, then compare the samples
 * with a worked-out schedule. Tolerances allow for actions that happen on the first frame after
 * they are due. The last test stops game time to tell real-time removal from scaled removal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PropsTestSupport.h"
#include "game/levelplay/props/DestroyOnTime.h"
#include "game/levelplay/props/Move.h"
#include "game/levelplay/props/Rocking.h"
#include "game/levelplay/props/RotateSegment.h"
#include "platform/core/SceneManager.h"

namespace {

using MoveTest = PropsTest;

GameObject* waypoint(Vec2 at) {
    GameObject* o = GameObject::create("waypoint");
    o->transform().setPosition(at);
    return o;
}

// The waypoints a mover heads for, in order, over `seconds`.
std::vector<int> legs(Move& mover, std::function<void()> frame, double seconds) {
    // Only a change of indexEnd is noted, so a target held for many frames appears once. Two
    // changes within one frame would be seen as one.
    std::vector<int> seen;
    const double until = Time::time() + seconds;
    while (Time::time() < until) {
        frame();
        if (seen.empty() || seen.back() != mover.indexEnd) seen.push_back(mover.indexEnd);
    }
    return seen;
}

TEST_F(MoveTest, ThreeWaypointsAreTravelledOutAndBack) {
    GameObject* mover = GameObject::create("mover");
    auto* move = mover->addComponent<Move>();
    move->pos = {waypoint({0, 0}), waypoint({2, 0}), waypoint({2, 2})};
    // Each leg is 2 units, or 0.5 s at this speed, so the sixth target comes up after about 2.5 s
    // of the 3.2.
    move->speed = 4;
    auto seen = legs(
        *move, [this] { frame(); }, 3.2);
    // A B C B A B ...: temp is A B C B, so the targets run 1 2 3 0 1 2 ...
    ASSERT_EQ(move->temp.size(), 4u);
    EXPECT_EQ(move->temp[3], move->pos[1]);
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 6), (std::vector<int>{1, 2, 3, 0, 1, 2}));
    // No body was added here, so this also shows that Move brings one with it.
    EXPECT_TRUE(mover->getComponent<Rigidbody2D>()->isKinematic());
}

TEST_F(MoveTest, ACircleLoopsAndAnOvershootStillTurns) {
    GameObject* mover = GameObject::create("mover");
    auto* move = mover->addComponent<Move>();
    move->pos = {waypoint({0, 0}), waypoint({0.5f, 0})};
    move->isCircle = true;
    move->speed = 60;  // over a unit a step: every waypoint is passed between two frames
    auto seen = legs(
        *move, [this] { frame(); }, 1);
    EXPECT_GE(seen.size(), 10u);
    float x = mover->transform().position().x;
    // A mover that missed its turn would be some 60 units away after this second; the bounds leave
    // room for about one step past either waypoint.
    EXPECT_GT(x, -1.5f);
    EXPECT_LT(x, 2.f);
}

TEST_F(MoveTest, OneWaypointOrNoneMovesNothingButTheBodyIsKinematic) {
    for (int n : {0, 1}) {
        GameObject* mover = GameObject::create("mover");
        // Away from the waypoint at the origin, so a jump to it would show.
        mover->transform().setPosition({3, 3});
        auto* move = mover->addComponent<Move>();
        if (n == 1) move->pos = {waypoint({0, 0})};
        move->speed = 5;
        runFor(0.5);
        EXPECT_EQ(mover->transform().position(), Vec2(3, 3)) << n;
        EXPECT_TRUE(mover->getComponent<Rigidbody2D>()->isKinematic()) << n;
    }
}

using RotateTest = PropsTest;

TEST_F(RotateTest, SequencesOfTurns) {
    struct Case {
        const char* name;
        std::vector<float> angles, times;
        bool isCircle;
        std::vector<float> expected;  // the angle at the end of each second
    };
    const std::vector<Case> cases{
        {"circle", {30, 60}, {1, 1}, true, {30, 60, 0, 30, 60}},
        {"out and back", {30, 60}, {1, 1}, false, {30, 60, 30, 0, 30}},
        {"single target", {90}, {1}, false, {90, 90, 90, 90, 90}},
        {"lengths differ", {30, 60}, {1}, false, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* turner = GameObject::create(c.name);
        auto* turns = turner->addComponent<RotateSegment>();
        turns->angles = c.angles;
        turns->times = c.times;
        turns->isCircle = c.isCircle;
        // The circle closes with a turn from 60 back to 0 that takes this long; at one second,
        // like the other turns, each sample falls at the end of a turn.
        turns->lastCircleTime = 1;
        turns->beginTime = 0.5f;
        // Uses up beginTime, so the first sample belongs to the first turn.
        runFor(0.5);
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            // A turn ends at most a frame late, so look just after each second.
            runFor(k == 0 ? 1.03 : 1.0);
            // deltaAngle measures the short way round, so 359 counts as one degree from 0.
            EXPECT_NEAR(mathf::deltaAngle(turner->transform().localRotation(), c.expected[k]), 0, 3.f) << k;
        }
        GameObject::destroy(turner);
        frame();
    }
}

using RockingTest = PropsTest;

TEST_F(RockingTest, WavesOfRocksAtTheirTimesEachGoneThreeSecondsLater) {
    GameObject* spawner = GameObject::create("spawner");
    spawner->transform().setPosition({0, 4});
    auto* rocks = spawner->addComponent<Rocking>();
    rocks->rock = "Prefabs/Rock";
    std::vector<double> dropped;
    double firstGone = -1;
    int live = 0;
    while (Time::time() < 3.5) {
        frame();
        int now = 0;
        Scene& scene = SceneManager::activeScene();
        for (std::size_t i = 0; i < scene.rootCount(); ++i)
            now += scene.root(i)->name() == "Rock" && scene.root(i)->activeSelf();
        // A rise in the count is a drop and a fall is a rock gone. This holds while the two never
        // share a frame: the last drop is at about 2.5 s and the first removal at about 3.
        if (now > live) dropped.push_back(Time::time());
        if (now < live && firstGone < 0) firstGone = Time::time();
        live = now;
    }
    // Two waves 0.3 + interval apart; the third is due at 3.8.
    const std::vector<double> expected{0, 0.3, 0.6, 1.9, 2.2, 2.5};
    ASSERT_EQ(dropped.size(), expected.size());
    // Each wait can run over by part of a frame and the delays add up, so the tolerance grows from
    // 0.02 for the first rock to 0.105 for the sixth.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(dropped[i] - dropped[0], expected[i], 0.02 + 0.017 * i) << i;
    EXPECT_NEAR(firstGone - dropped[0], Rocking::ROCK_LIFE, 0.05);
}

using DestroyOnTimeTest = PropsTest;

TEST_F(DestroyOnTimeTest, RealTimeRemovalGoesOnWhileThePauseHoldsGameTime) {
    GameObject* real = GameObject::create("real");
    auto* r = real->addComponent<DestroyOnTime>();
    r->time = 1;
    r->inDependenceTimeScale = true;
    GameObject* scaled = GameObject::create("scaled");
    scaled->addComponent<DestroyOnTime>()->time = 1;
    // One frame at normal speed, so both components are running before the pause.
    frame();
    Time::setTimeScale(0);
    // runFor would never return here, because it waits for game time, which stands still. The 1.5
    // s passes both limits of 1 s, but only the component that ignores the time scale counts it.
    engine().advance(1.5);
    EXPECT_FALSE(GameObject::find("real"));
    EXPECT_TRUE(GameObject::find("scaled"));
}

}  // namespace
