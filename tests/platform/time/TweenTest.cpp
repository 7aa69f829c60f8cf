/*
 * Checks tweens from the easing curves up to their life cycle. A tween reads its start value,
 * hands eased values to a setter step by step, gives the exact target at the end and then runs its
 * completion. Options are chained on the returned TweenRef, which may still be called once the
 * tween has ended. Each tween belongs to a game object, so the later tests cover what happens when
 * it is stopped, when its object dies, and when a callback causes either.
 */
#include "platform/time/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {
using Lines = std::vector<std::string>;

class TweenTest : public EngineFixture {
protected:
    GameObject& object = *GameObject::create("object");
    // Starts outside the ranges the tests tween through, so a setter that never ran shows up.
    float value = -1;
};

TEST_F(TweenTest, EasesRunFromExactlyZeroToExactlyOne) {
    struct Case {
        Ease ease;
        float half;
    };
    // The halfway values follow from the powers: InQuad gives 0.5² = 0.25 and OutQuad 1 - 0.5² =
    // 0.75, the cubic ones 0.125 and 0.875. The InOut curves are symmetric and pass through 0.5.
    for (Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                   Case{Ease::InOutQuad, 0.5f}, Case{Ease::InCubic, 0.125f}, Case{Ease::OutCubic, 0.875f},
                   Case{Ease::InOutCubic, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(applyEase(c.ease, 0), 0);
        EXPECT_EQ(applyEase(c.ease, 1), 1);
        // Progress outside 0 to 1 is clamped, so a step that overshoots the duration can't
        // overshoot the target.
        EXPECT_EQ(applyEase(c.ease, -0.5f), 0);
        EXPECT_EQ(applyEase(c.ease, 1.5f), 1);
        EXPECT_FLOAT_EQ(applyEase(c.ease, 0.5f), c.half);
        float last = 0;
        // The curve may stay level but never turn back, checked in steps of a hundredth.
        for (int i = 1; i <= 100; ++i) {
            float v = applyEase(c.ease, i / 100.f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

TEST_F(TweenTest, ReachesTheEndValueExactlyThenUpdatesThenCompletes) {
    Lines order;
    float progress = -1;
    Tweens::value(object, 0.1f, 0.7f, 1, [&](float v) { value = v; })
        .setEase(Ease::Linear)
        .onUpdate([&](float t) {
            progress = t;
            // The exact comparison relies on the last step reporting a progress of precisely 1,
            // and the single entry expected below means it is reported once.
            if (t == 1) order.push_back("update 1");
        })
        .onComplete([&] { order.push_back("complete"); });
    engine().advance(0.5);
    EXPECT_FLOAT_EQ(value, 0.4f);
    EXPECT_FLOAT_EQ(progress, 0.5f);
    engine().advance(0.5);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(order, (Lines{"update 1", "complete"}));
    EXPECT_FALSE(Tweens::isTweening(object));
}

TEST_F(TweenTest, RunsOnRealTimeUnlessScaledAndUsesTheDefaultEase) {
    float scaled = -1;
    TweenRef real = Tweens::value(object, 0, 1, 1, [&](float v) { value = v; });
    Tweens::value(object, 0, 1, 1, [&](float v) { scaled = v; })
        .setClock(Clock::Scaled)
        .setEase(Ease::Linear);
    Time::setTimeScale(0);
    engine().advance(0.5);
    EXPECT_FLOAT_EQ(value, applyEase(DEFAULT_EASE, 0.5f));
    // Not -1 any more: the setter was called with the start value although scaled time stood
    // still.
    EXPECT_EQ(scaled, 0);
    engine().advance(0.5);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(real.isActive());
    Time::setTimeScale(1);
    engine().advance(0.5);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
}

TEST_F(TweenTest, RotationTurnsTheShortestWayAndEndsOnTheTarget) {
    struct Case {
        float from, to, half;
    };
    // The half values are start plus half the shorter turn: 350 to 10 is +20, so 360; 10 to 350 is
    // -20, so 0. From 90 to 450 is a full turn, so nothing moves. -1822.5 is five turns and -22.5,
    // so -11.25.
    for (Case c : {Case{350, 10, 360}, Case{10, 350, 0}, Case{-170, 170, -180}, Case{90, 450, 90},
                   Case{0, -1822.5f, -11.25f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        object.transform().setLocalRotation(c.from);
        Tweens::rotate(object, c.to, 1).setEase(Ease::Linear);
        engine().advance(0.5);
        EXPECT_NEAR(object.transform().localRotation(), c.half, 1e-3f);
        engine().advance(0.5);
        // The angle ends as the caller wrote it, not as the equivalent the path led to: 350
        // turning by +20 arrives at 370 but must read 10.
        EXPECT_EQ(object.transform().localRotation(), c.to);
    }
}

TEST_F(TweenTest, TransformTweensReadTheirStartWhenTheyStart) {
    GameObject& parent = *GameObject::create("parent");
    parent.transform().setPosition({10, 0});
    object.setParent(&parent);
    object.transform().setLocalScale({2, 2});
    // Moves in world space, from where the object is after the delay: from (4, 4), half a second
    // of movement by time 1 gives (2, 2). The parent at x = 10 would expose a mix-up with local
    // coordinates.
    Tweens::move(object, {0, 0}, 1).setEase(Ease::Linear).setDelay(0.5f);
    Tweens::scale(object, {1, 3}, 1).setEase(Ease::Linear);
    object.transform().setPosition({4, 4});  // moved before the delayed tween starts
    engine().advance(1);
    EXPECT_NEAR(object.transform().position().x, 2, 1e-4f);
    EXPECT_NEAR(object.transform().position().y, 2, 1e-4f);
    EXPECT_EQ(object.transform().localScale(), (Vec2{1, 3}));
    engine().advance(0.5);
    EXPECT_EQ(object.transform().position(), (Vec2{0, 0}));

    Tweens::moveLocal(object, {1, 1}, 0);  // no duration: the end at the first step
    frame();
    EXPECT_EQ(object.transform().localPosition(), (Vec2{1, 1}));
}

TEST_F(TweenTest, GetterAndIntegerTweens) {
    float source = 4;
    // The start comes from the getter, called after source has become 6, so halfway to 8 is 7; a
    // read at creation would give 6.
    Tweens::value(
        object, [&] { return source; }, [&](float v) { value = v; }, 8, 1)
        .setEase(Ease::Linear);
    source = 6;  // read at the first step
    std::vector<int> counts;
    // Repeats of a value are folded together, so the list shows that each integer from 3 to 7
    // appears, in order and with none skipped.
    Tweens::valueInt(object, 3, 7, 0.3f, [&](int v) {
        if (counts.empty() || counts.back() != v) counts.push_back(v);
    }).setEase(Ease::Linear);
    engine().advance(0.5);
    EXPECT_FLOAT_EQ(value, 7);
    EXPECT_EQ(counts, (std::vector<int>{3, 4, 5, 6, 7}));
}

TEST_F(TweenTest, StopWithOrWithoutCompletion) {
    int completions = 0;
    TweenRef plain =
        Tweens::value(object, 0, 1, 1, [&](float v) { value = v; }).onComplete([&] { ++completions; });
    engine().advance(0.5);
    float reached = value;
    // A plain stop leaves the value where it was, neither at the start nor at the end.
    plain.stop();
    engine().advance(1);
    EXPECT_EQ(value, reached);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(plain.isActive());

    TweenRef completed =
        Tweens::value(object, 0, 5, 1, [&](float v) { value = v; }).setDelay(2).onComplete([&] {
            ++completions;
        });
    completed.stop(true);  // even before it has started
    EXPECT_EQ(value, 5);
    EXPECT_EQ(completions, 1);
    // A second stop must not complete again. The 3 s that follow cover the whole delay and
    // duration, so a tween still alive would show in the count.
    completed.stop(true);
    completed.setEase(Ease::InQuad).onComplete([] { FAIL(); });  // an ended tween ignores calls
    engine().advance(3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StopAllCompletesTheTargetsTweensButNotTheOnesTheyStart) {
    GameObject& other = *GameObject::create("other");
    float chained = -1, otherValue = -1;
    // The completion starts a new tween on the same target while stopAll is still at work. That
    // one must keep running, or chained would jump to its end as well.
    Tweens::value(object, 0, 1, 1, [&](float v) { value = v; }).onComplete([&] {
        Tweens::value(object, 0, 1, 1, [&](float v) { chained = v; });
    });
    Tweens::value(other, 0, 1, 1, [&](float v) { otherValue = v; });
    frame();
    Tweens::stopAll(object, true);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(Tweens::isTweening(object));
    engine().advance(1);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(otherValue, 1);
}

TEST_F(TweenTest, TweensDieWithTheirObjectWithoutCompleting) {
    GameObject& child = *GameObject::create("child", &object);
    int completions = 0, steps = 0;
    TweenRef own = Tweens::value(object, 0, 1, 1, [&](float) { ++steps; }).onComplete([&] { ++completions; });
    Tweens::scale(child, {2, 2}, 1).onComplete([&] { ++completions; });
    frame();
    GameObject::destroy(&object);
    frame();
    EXPECT_FALSE(own.isActive());
    // Taken after the frame of the destruction, so a last step within that frame is not ruled out,
    // only later ones.
    int stepsAtDeath = steps;
    engine().advance(2);
    EXPECT_EQ(steps, stepsAtDeath);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CallbacksMayStopTweensAndDestroyTheirTargets) {
    GameObject& doomed = *GameObject::create("doomed");
    float doomedValue = -1;
    TweenRef later = Tweens::value(object, 0, 1, 2, [](float) {});
    TweenRef self;
    // The reference is declared first and captured by reference, because the setter needs the
    // tween that this very call returns.
    self = Tweens::value(object, 0, 1, 1, [&](float v) {
               if (v < 0.5f) return;
               self.stop();  // from its own setter: no completion follows
               later.stop();
               GameObject::destroy(&doomed);
           }).onComplete([] { FAIL(); });
    Tweens::value(doomed, 0, 1, 1, [&](float v) { doomedValue = v; });
    engine().advance(2);
    EXPECT_FALSE(self.isActive());
    EXPECT_FALSE(later.isActive());
    // This tween has the same length and ease as self, so its target is destroyed around halfway
    // and the end value never arrives.
    EXPECT_LT(doomedValue, 1);
    EXPECT_FALSE(Tweens::isTweening(object));
}
}  // namespace
