/*
 * Pins the order in which a component's lifecycle steps are called. Probes append each call to one
 * journal owned by the fixture, and the tests compare it with an exact list. A test alternates
 * actions, frames and take(), which empties the journal, so each comparison covers just what
 * happened since the last one. Fixed steps depend on time carried over between frames, so the
 * number of frames run before a check is part of what is expected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
using Lines = std::vector<std::string>;

// Writes every step it is given into a shared journal as "label.step".
class Probe : public Component {
public:
    // The journal is held by reference, so it has to outlive every step the probe may still log.
    Probe(Lines& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    // Runs inside update() after the line is logged, which lets a test create or destroy objects
    // in the middle of a frame.
    std::function<void()> onUpdate;
    // False drops just the three per-frame steps, so tests about activation need not count frames.
    bool logFrameSteps = true;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override {
        if (logFrameSteps) note("update");
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override {
        if (logFrameSteps) note("lateUpdate");
    }
    void fixedUpdate() override {
        if (logFrameSteps) note("fixedUpdate");
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

private:
    void note(const char* step) { journal_.push_back(label_ + "." + step); }
    Lines& journal_;
    std::string label_;
};

class LifecycleTest : public EngineFixture {
protected:
    Lines journal;
    Probe* probe(GameObject* o, std::string label) {
        return o->addComponent<Probe>(journal, std::move(label));
    }
    Lines take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, StepsComeInOrderFromCreationToDestruction) {
    GameObject* o = GameObject::create("o");
    probe(o, "a");
    EXPECT_EQ(take(), (Lines{"a.awake", "a.onEnable"}));

    frame();  // 1/60 s: no fixed step yet
    EXPECT_EQ(take(), (Lines{"a.start", "a.update", "a.lateUpdate"}));
    frame();  // the accumulator passes 0.02 s
    // Two frames make 0.0333 s: one fixed step of 0.02 s, with 0.0133 s carried over.
    EXPECT_EQ(take(), (Lines{"a.fixedUpdate", "a.update", "a.lateUpdate"}));

    GameObject::destroy(o);
    frame();
    // This frame has time for a fixed step (0.0133 + 0.0167 = 0.03 s), yet none is logged: a
    // marked object gets no more frame steps.
    EXPECT_EQ(take(), (Lines{"a.onDisable", "a.onDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsAwakeAtTheirFirstActivationAndStartOnce) {
    GameObject* parent = GameObject::create("parent");
    parent->setActive(false);
    GameObject* child = GameObject::create("child", parent);
    probe(child, "c")->logFrameSteps = false;
    Probe* disabled = probe(child, "d");
    disabled->logFrameSteps = false;
    disabled->setEnabled(false);
    engine().advance(0.1);
    EXPECT_TRUE(take().empty());

    parent->setActive(true);  // a disabled component awakes but is not enabled
    // Each component finishes awake and onEnable before the next begins, in the order they were
    // added.
    EXPECT_EQ(take(), (Lines{"c.awake", "c.onEnable", "d.awake"}));
    frame();
    EXPECT_EQ(take(), (Lines{"c.start"}));

    parent->setActive(false);
    parent->setActive(true);
    frame();
    // No second awake or start: toggling the object repeats the enable and disable steps alone.
    EXPECT_EQ(take(), (Lines{"c.onDisable", "c.onEnable"}));

    disabled->setEnabled(true);
    frame();
    // awake already ran when the parent was activated; start had waited for the component to be
    // enabled.
    EXPECT_EQ(take(), (Lines{"d.onEnable", "d.start"}));
}

TEST_F(LifecycleTest, ObjectsNeverActivatedAreDestroyedWithoutOnDestroy) {
    GameObject* o = GameObject::create("o");
    o->setActive(false);
    // Added while the object is inactive, so awake does not run, and a component that never awoke
    // gets no onDestroy either.
    probe(o, "a");
    GameObject::destroy(o);
    frame();
    EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartBeforeTheirFirstUpdateNextFrame) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    Probe* pa = probe(a, "a");
    frame();
    take();
    pa->onUpdate = [&] {
        probe(b, "b");
        pa->onUpdate = nullptr;
    };
    frame();
    // awake and onEnable run within addComponent, between a's two steps. The newcomer gets no
    // lateUpdate in this frame because it has not started.
    EXPECT_EQ(take(), (Lines{"a.fixedUpdate", "a.update", "b.awake", "b.onEnable", "a.lateUpdate"}));
    frame();
    // start comes even before fixedUpdate. After it, one step runs on both objects before the next
    // step begins.
    EXPECT_EQ(take(), (Lines{"b.start", "a.fixedUpdate", "b.fixedUpdate", "a.update", "b.update",
                             "a.lateUpdate", "b.lateUpdate"}));
}

TEST_F(LifecycleTest, DestructionDuringAFrameStopsStepsAtOnceAndDeletesAtTheEnd) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    GameObject* bChild = GameObject::create("bChild", b);
    Probe* pa = probe(a, "a");
    Probe* pb = probe(b, "b");
    probe(bChild, "bc");
    frame();
    frame();
    take();

    Ref<GameObject> bRef(b);
    Ref<Probe> pbRef(pb);
    Ref<GameObject> childRef(bChild);
    pa->onUpdate = [&] {
        GameObject::destroy(b);
        // Still there for the rest of the frame, but marked and out of the searches.
        EXPECT_TRUE(bRef);
        EXPECT_TRUE(b->isDestroying());
        EXPECT_EQ(GameObject::find("b"), nullptr);
        pa->onUpdate = nullptr;
    };
    frame();
    // b had its fixedUpdate before it was marked, but its update is skipped. At the end of the
    // frame the whole tree is disabled before the first onDestroy, parent ahead of child.
    EXPECT_EQ(take(), (Lines{"a.fixedUpdate", "b.fixedUpdate", "bc.fixedUpdate", "a.update", "a.lateUpdate",
                             "b.onDisable", "bc.onDisable", "b.onDestroy", "bc.onDestroy"}));
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(pbRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(SceneManager::activeScene().rootCount(), 1u);
}

TEST_F(LifecycleTest, AComponentDestroyedAloneLeavesItsObject) {
    GameObject* o = GameObject::create("o");
    Probe* first = probe(o, "a");
    probe(o, "b")->logFrameSteps = false;
    first->logFrameSteps = false;
    Ref<Probe> ref(first);
    GameObject::destroy(first);
    // A marked component is passed over by getComponent at once, though it is deleted later.
    EXPECT_NE(o->getComponent<Probe>(), first);
    frame();
    // The first probe was marked before its first frame, so it never starts; having awoken, it
    // still gets both closing steps.
    EXPECT_EQ(take(), (Lines{"a.awake", "a.onEnable", "b.awake", "b.onEnable", "b.start", "a.onDisable",
                             "a.onDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->components().size(), 1u);
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreInTheSameFrame) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    struct Chain : Component {
        GameObject* next = nullptr;
        void onDestroy() override { GameObject::destroy(next); }
    };
    a->addComponent<Chain>()->next = b;
    Ref<GameObject> bRef(b);
    GameObject::destroy(a);
    // One frame has to be enough: b is marked only while a is being deleted, so the deletion must
    // also take up marks made during its own run.
    frame();
    EXPECT_FALSE(bRef);
}
}  // namespace
