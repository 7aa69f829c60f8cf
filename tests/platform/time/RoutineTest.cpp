/*
 * Drives coroutines owned by a component through the engine frame by frame, and checks when each
 * wait ends and when a coroutine's frame is destroyed. A started routine runs at once to its first
 * wait; after that the tests move it on with frame() or engine().advance(), and the lines it has
 * appended show how far it came. Guards inside the coroutine frames set a flag when destroyed,
 * which tells a routine that is merely stopped from one whose frame is gone.
 */
#include "platform/time/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {
using Lines = std::vector<std::string>;

// Sets a flag when the routine frame holding it is destroyed.
struct FrameGuard {
    bool* destroyed;
    ~FrameGuard() { *destroyed = true; }
};

// It has isDone() and no base class, which is enough for a routine to await it.
struct Operation {
    bool done = false;
    bool isDone() const { return done; }
};

struct Owner : Component {};

class RoutineTest : public EngineFixture {
protected:
    // Members are initialised in the order declared, so the object exists before the owner is
    // added to it.
    GameObject& object = *GameObject::create("owner");
    Owner& owner = *object.addComponent<Owner>();
    Lines steps;

    // The coroutine keeps `out` and `this` as references, so both must outlive it.
    Routine waits(Lines& out, bool* destroyed = nullptr) {
        // The guard writes through its pointer unconditionally, so without a flag from the caller
        // it gets the fixture's spare one.
        FrameGuard guard{destroyed ? destroyed : &unused};
        out.push_back("begin");
        co_await WaitFrames{2};
        out.push_back("frames " + std::to_string(Time::frameCount()));
        co_await WaitSeconds{0.5f, Clock::Scaled};
        out.push_back("scaled");
        co_await WaitSeconds{0.5f, Clock::Real};
        out.push_back("real");
    }

private:
    bool unused = false;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenFollowsItsWaits) {
    // The routine starts at frame count 1; its wait of two frames lets the next one pass and ends
    // in the one after, hence "frames 3".
    frame();
    Routines::Id id = Routines::start(owner, waits(steps));
    EXPECT_EQ(steps, Lines{"begin"});
    frame();
    EXPECT_EQ(steps, Lines{"begin"});
    frame();
    EXPECT_EQ(steps, (Lines{"begin", "frames 3"}));

    // Scaled seconds stand still at time scale 0, real ones go on.
    Time::setTimeScale(0);
    // Twice the half second waited for, yet at scale 0 none of it counts.
    engine().advance(1);
    EXPECT_EQ(steps.size(), 2u);
    Time::setTimeScale(1);
    engine().advance(0.5);
    EXPECT_EQ(steps.back(), "scaled");
    Time::setTimeScale(0);
    // Stops one frame short of the real half second, so the single frame() below must be the one
    // that ends the wait.
    engine().advance(0.5 - Engine::HEADLESS_FRAME);
    EXPECT_EQ(steps.back(), "scaled");
    EXPECT_TRUE(Routines::isRunning(id));
    frame();
    EXPECT_EQ(steps.back(), "real");
    EXPECT_FALSE(Routines::isRunning(id));
}

TEST_F(RoutineTest, StopsWithTheOwnersDeactivationAndDoesNotComeBack) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, Owner&)> end;
    };
    for (const Case& c : {Case{"object deactivated", [](GameObject&o, Owner&) { o.setActive(false); }},
                          Case{"parent deactivated",
                               [](GameObject&o, Owner&) {
                                   GameObject* parent = GameObject::create("parent");
                                   // The object's own active flag stays set here; only its parent
                                   // makes it inactive.
                                   o.setParent(parent);
                                   parent->setActive(false);
                               }},
                          Case{"component disabled", [](GameObject&, Owner&c) { c.setEnabled(false); }}}) {
        SCOPED_TRACE(c.name);
        Lines out;
        bool destroyed = false;
        Routines::Id id = Routines::start(owner, waits(out, &destroyed));
        c.end(object, owner);
        // A stopped routine counts as ended at once, while its frame is only required to be gone
        // after the next engine frame.
        EXPECT_FALSE(Routines::isRunning(id));
        frame();
        EXPECT_TRUE(destroyed);
        object.setParent(nullptr);
        object.setActive(true);
        owner.setEnabled(true);
        // Longer than all the waits of the routine together, so one that had come back to life
        // would have added lines.
        engine().advance(2);
        EXPECT_EQ(out, Lines{"begin"});
    }
    // An inactive owner starts nothing.
    object.setActive(false);
    LogCapture log;
    // An id of 0 means nothing was started. Calling waits() alone must not run its body either, or
    // "begin" would be in `steps`.
    EXPECT_EQ(Routines::start(owner, waits(steps)), 0u);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(log.contains("routine not started: owner is inactive"));
}

TEST_F(RoutineTest, StopsWithTheOwnersDestructionBeforeTheObjectIsDeleted) {
    struct Holder : Component {
        bool* ownerAlive;
        ~Holder() override { *ownerAlive = false; }
    };
    bool alive = true, destroyed = false, aliveWhenFrameDied = false;
    auto& holder = *GameObject::create("holder")->addComponent<Holder>();
    // The pointer has no initial value and the destructor writes through it, so it must be set
    // before the holder can be destroyed.
    holder.ownerAlive = &alive;
    struct Check {
        bool* alive;
        bool* seen;
        bool* destroyed;
        ~Check() {
            *seen = *alive;
            *destroyed = true;
        }
    };
    auto routine = [](Check check) -> Routine { co_await WaitSeconds{10, Clock::Scaled}; };
    Routines::Id id = Routines::start(holder, routine(Check{&alive, &aliveWhenFrameDied, &destroyed}));
    GameObject::destroy(&holder.gameObject());
    EXPECT_FALSE(Routines::isRunning(id));
    frame();
    EXPECT_TRUE(destroyed);
    // Had the object been deleted before the routine's frame, ~Holder would already have cleared
    // `alive` and this would be false. Locals of a routine may thus still use their owner while
    // being destroyed.
    EXPECT_TRUE(aliveWhenFrameDied);
    EXPECT_FALSE(alive);
}

TEST_F(RoutineTest, WaitsForOperationsByReferenceOrSharedPointer) {
    Operation byRef;
    auto shared = std::make_shared<Operation>();
    // The lambda captures nothing: parameters are carried into the coroutine's frame, while
    // captures would stay in the lambda object and have to outlive the routine there.
    auto routine = [](Operation& op, std::shared_ptr<Operation> sp, Lines& out) -> Routine {
        co_await op;
        out.push_back("ref");
        co_await sp;
        out.push_back("shared");
        co_await Operation{true};  // already done: no wait
        out.push_back("done");
    };
    Routines::start(owner, routine(byRef, shared, steps));
    engine().advance(0.5);
    EXPECT_TRUE(steps.empty());
    byRef.done = true;
    frame();
    EXPECT_EQ(steps, Lines{"ref"});
    shared->done = true;
    frame();
    // Both lines come in one frame, as the finished operation costs none.
    EXPECT_EQ(steps, (Lines{"ref", "shared", "done"}));
}

TEST_F(RoutineTest, AwaitsChildRoutinesAndStopsThemWithIt) {
    bool childDestroyed = false;
    auto child = [](Lines& out, bool wait, bool* destroyed) -> Routine {
        FrameGuard guard{destroyed};
        out.push_back("child");
        if (wait) co_await WaitFrames{1};
        out.push_back("child end");
    };
    bool unused = false;
    auto parent = [&](Lines& out) -> Routine {
        co_await child(out, false, &unused);  // ends at once: no frame lost
        out.push_back("parent");
        co_await child(out, true, &childDestroyed);
        out.push_back("parent end");
        co_await child(out, true, &childDestroyed);
    };
    Routines::Id id = Routines::start(owner, parent(steps));
    // All of this happens inside start(): the first child runs through, and the second runs to its
    // wait.
    EXPECT_EQ(steps, (Lines{"child", "child end", "parent", "child"}));
    frame();
    EXPECT_EQ(steps, (Lines{"child", "child end", "parent", "child", "child end", "parent end", "child"}));
    // The second child has already set the flag; cleared, it speaks for the third, which is still
    // waiting.
    childDestroyed = false;
    Routines::stop(id);
    // No frame() in between: stopping a parent that is not running destroys its child's frame at
    // once.
    EXPECT_TRUE(childDestroyed);
    EXPECT_FALSE(Routines::isRunning(id));
}

TEST_F(RoutineTest, RoutinesMayStopAndStartRoutinesWhileRunning) {
    // The ids are known only once start() has returned, so `stopper` captures them by reference
    // and waits a frame before using them.
    Routines::Id self = 0, victim = 0;
    bool selfDestroyed = false;
    auto looper = [](Lines& out, std::string name) -> Routine {
        for (;;) {
            out.push_back(name);
            co_await WaitFrames{1};
        }
    };
    auto stopper = [&]() -> Routine {
        FrameGuard guard{&selfDestroyed};
        co_await WaitFrames{1};
        // The victim was started later and has not had its turn in this frame, so it must not add
        // a second "victim".
        Routines::stop(victim);
        // Runs to its first wait at once and is not resumed again in the same frame, so "started"
        // appears once.
        Routines::start(owner, looper(steps, "started"));
        Routines::stop(self);
        EXPECT_FALSE(selfDestroyed);  // its frame goes once it has suspended
        co_await WaitFrames{1};
        steps.push_back("never");
    };
    self = Routines::start(owner, stopper());
    victim = Routines::start(owner, looper(steps, "victim"));
    frame();
    EXPECT_TRUE(selfDestroyed);
    EXPECT_EQ(steps, (Lines{"victim", "started"}));
    frame();
    EXPECT_EQ(steps, (Lines{"victim", "started", "started"}));
    Routines::stopAll(owner);
    frame();
    EXPECT_EQ(steps.size(), 3u);
}

TEST_F(RoutineTest, AFailingRoutineEndsWithAnErrorLine) {
    auto failing = []() -> Routine {
        // The wait makes the exception come out of a resumed routine and not out of start().
        co_await WaitFrames{1};
        throw std::runtime_error("bad data");
    };
    auto parent = [&]() -> Routine {
        try {
            // A child's exception comes out of the parent's co_await, where it can be caught like
            // any other. The second one is not caught, so it ends the parent and is logged,
            // without reaching the engine's caller.
            co_await failing();
        } catch (const std::runtime_error&) {
            steps.push_back("caught");
        }
        co_await failing();
    };
    LogCapture log;
    Routines::Id id = Routines::start(owner, parent());
    engine().advance(0.1);
    EXPECT_EQ(steps, Lines{"caught"});
    EXPECT_FALSE(Routines::isRunning(id));
    EXPECT_TRUE(log.contains("routine failed: bad data"));
}
}  // namespace
