/*
 * Checks when timers fire, on which clock, and how they are cancelled by id, by name or along with
 * their owner. A test schedules callbacks against an owner component, steps the engine by frames
 * or seconds, then compares a counter or a list of recorded names. Where the exact frame matters,
 * it first stops one frame short and checks that nothing has fired.
 */
#include "platform/time/Timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {
// Records its update phases only while journal is set, so tests that don't compare the order leave
// it null. The list belongs to the test.
struct Owner : Component {
    std::vector<std::string>* journal = nullptr;
    void update() override {
        if (journal) journal->push_back("update");
    }
    void lateUpdate() override {
        if (journal) journal->push_back("lateUpdate");
    }
};

class TimersTest : public EngineFixture {
protected:
    Owner& owner = *GameObject::create("owner")->addComponent<Owner>();
    int fired = 0;
    // Captures the fixture, so timers on different owners all add to the same fired.
    std::function<void()> count = [this] { ++fired; };
};

TEST_F(TimersTest, FiresOnceWhenItsDurationHasPassedBetweenUpdateAndLateUpdate) {
    std::vector<std::string> journal;
    frame();
    owner.journal = &journal;
    Timers::after(owner, 0.5f, Clock::Scaled, [&] { journal.push_back("timer"); });
    engine().advance(0.5 - Engine::HEADLESS_FRAME);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "timer"), 0);
    // Drops the lines of the waiting frames, leaving just the firing frame's order to compare.
    journal.clear();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "timer", "lateUpdate"}));
    engine().advance(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "timer"), 1);
}

TEST_F(TimersTest, FrameLengthsThatSumShortOfTheDurationStillFireOnTime) {
    // 50 frames of 0.02 s add up to a little under 1 s in floating point.
    Timers::after(owner, 1, Clock::Scaled, count);
    // The allowance for rounding must not be so wide that the timer fires here, at 49 × 0.02 =
    // 0.98 s.
    for (int i = 0; i < 49; ++i) engine().frame(0.02f);
    EXPECT_EQ(fired, 0);
    engine().frame(0.02f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, ScaledTimersStandStillAtTimeScaleZeroAndRealOnesGoOn) {
    int scaled = 0, real = 0;
    Timers::after(owner, 1, Clock::Scaled, [&] { ++scaled; });
    Timers::after(owner, 1, Clock::Real, [&] { ++real; });
    engine().advance(0.5);
    // Both timers have 0.5 s left here. The next 2 s use up the real one's, while the scaled one
    // keeps its 0.5 s until the scale is back at 1.
    Time::setTimeScale(0);
    engine().advance(2);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::setTimeScale(1);
    engine().advance(0.5 - Engine::HEADLESS_FRAME);
    EXPECT_EQ(scaled, 0);
    frame();
    EXPECT_EQ(scaled, 1);
}

TEST_F(TimersTest, NamedCallsCancelByNameAndOwner) {
    Owner& other = *GameObject::create("other")->addComponent<Owner>();
    Timers::invoke(owner, "reset", 1, Clock::Scaled, count);
    // Same owner and name as the call above, due a second later: if cancelInvoke left either, the
    // count after 3 s would exceed 2.
    Timers::invoke(owner, "reset", 2, Clock::Scaled, count);
    Timers::invoke(owner, "keep", 1, Clock::Scaled, count);
    Timers::invoke(other, "reset", 1, Clock::Scaled, count);
    Timers::Id plain = Timers::after(owner, 1, Clock::Scaled, count);
    EXPECT_TRUE(Timers::isInvoking(owner, "reset"));
    EXPECT_FALSE(Timers::isInvoking(owner, "other"));

    Timers::cancelInvoke(owner, "reset");
    EXPECT_FALSE(Timers::isInvoking(owner, "reset"));
    EXPECT_TRUE(Timers::isInvoking(other, "reset"));
    Timers::cancel(plain);
    Timers::cancel(plain + 100);  // unknown ids are ignored
    engine().advance(3);
    EXPECT_EQ(fired, 2);  // "keep" and the other owner's call
    EXPECT_FALSE(Timers::isInvoking(owner, "keep"));

    Timers::invoke(owner, "a", 1, Clock::Scaled, count);
    Timers::after(owner, 1, Clock::Scaled, count);
    Timers::invoke(other, "a", 1, Clock::Scaled, count);
    // Takes the owner's named and unnamed timers alike; only the other owner's "a" is left to
    // raise the count from 2 to 3.
    Timers::cancelAll(owner);
    engine().advance(2);
    EXPECT_EQ(fired, 3);
}

TEST_F(TimersTest, TimersAreDroppedWithTheirOwner) {
    GameObject* parent = GameObject::create("parent");
    Owner& child = *GameObject::create("child", parent)->addComponent<Owner>();
    Owner& alone = *GameObject::create("alone")->addComponent<Owner>();
    Timers::after(child, 0.1f, Clock::Scaled, count);
    Timers::invoke(alone, "later", 0.1f, Clock::Scaled, count);
    // The child's timer goes because its parent is destroyed, the other because its owning
    // component is itself passed to destroy.
    GameObject::destroy(parent);
    GameObject::destroy(&alone);
    // Marked objects no longer call back, even before their deletion at the end of the frame.
    EXPECT_FALSE(Timers::isInvoking(alone, "later"));
    engine().advance(1);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimersTest, CallbacksMayScheduleCancelAndDestroyReentrantly) {
    Owner& victim = *GameObject::create("victim")->addComponent<Owner>();
    // Captured by reference below, since both ids are assigned only after the first callback is
    // built; a copy would hold 0.
    Timers::Id first = 0, cancelled = 0;
    std::vector<std::string> order;
    first = Timers::after(owner, 0.1f, Clock::Scaled, [&] {
        order.push_back("first");
        Timers::cancel(first);  // the running one: harmless
        Timers::cancel(cancelled);
        // The victim's timer is due at the same time but was scheduled later, so destroying its
        // owner now must still silence it.
        GameObject::destroy(&victim.gameObject());
        Timers::after(owner, 0, Clock::Scaled, [&] { order.push_back("scheduled"); });
    });
    cancelled = Timers::after(owner, 0.1f, Clock::Scaled, [&] { order.push_back("cancelled"); });
    Timers::after(victim, 0.1f, Clock::Scaled, [&] { order.push_back("victim's"); });
    Timers::after(owner, 0.1f, Clock::Scaled, [&] { order.push_back("last"); });
    engine().advance(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last"}));
    frame();  // a timer set by a callback waits for the next frame even at 0 s
    EXPECT_EQ(order, (std::vector<std::string>{"first", "last", "scheduled"}));
}

}  // namespace
