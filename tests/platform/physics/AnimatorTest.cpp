#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

// Hears the animation events and the animated alpha.
class AnimatorProbe : public Component, public AlphaTarget {
public:
    template <class F>
    static void reflect(F& f) {
        f.method("onShown", &AnimatorProbe::onShown).method("onTick", &AnimatorProbe::onTick);
    }
    void onShown() { ++shown; }
    void onTick() { ++ticks; }
    void setAnimatedAlpha(float a) override { alpha = a; }
    int shown = 0;
    int ticks = 0;
    float alpha = -1;
};
REGISTER_COMPONENT(AnimatorProbe);

namespace {

// A dialog-like animator: "show" scales up in 0.3 s and fades in, then "idle" ticks every 0.5 s
// until "hide" is triggered from any state.
const char* DIALOG = R"([{"name": "dialog", "children": [{"name": "panel"}], "components": [
  {"type": "AnimatorProbe"},
  {"type": "Animator", "updateMode": "UnscaledTime",
   "states": [
     {"name": "show", "clip": {"length": 0.3,
        "tracks": [{"path": "panel", "property": "scale", "keys": [[0, 0], [0.3, 1, 2]]},
                   {"property": "alpha", "keys": [[0, 0], [0.3, 1]]}],
        "events": [{"time": 0.3, "function": "onShown"}]}},
     {"name": "idle", "clip": {"length": 0.5, "loop": true, "events": [{"time": 0, "function": "onTick"}]}},
     {"name": "hide", "clip": {"tracks": [{"path": "panel", "property": "position", "keys": [[0, 0], [0.2, 0, -3]]},
                                          {"path": "panel", "property": "rotation", "keys": [[0, 0], [0.2, 90]]}]}}],
   "transitions": [{"from": "show", "to": "idle"}, {"trigger": "hide", "to": "hide"}]}]}])";

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        GameObject* o = SceneLoader::build(Json::parse(DIALOG), "test").front();
        animator = o->getComponent<Animator>();
        probe = o->getComponent<AnimatorProbe>();
        panel = o->findChild("panel");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    Animator* animator = nullptr;
    AnimatorProbe* probe = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(AnimatorTest, PlaysOnRealTimeThroughTransitionsAndEvents) {
    // The first state is posed at once, before any frame.
    EXPECT_EQ(animator->currentStateName(), "show");
    EXPECT_EQ(panel->transform().localScale(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(animator->currentClipLength(), 0.3f);

    Time::setTimeScale(0);  // dialogs stop the game clock; the animator goes on
    frames(10);             // 1/6 s
    EXPECT_NEAR(panel->transform().localScale().y, 2 * (10.f / 60) / 0.3f, 1e-4f);
    EXPECT_NEAR(probe->alpha, animator->alpha(), 1e-6f);
    EXPECT_GT(animator->alpha(), 0.3f);
    EXPECT_EQ(probe->shown, 0);

    // The event at the clip's end fires in the frame that reaches it.
    for (int i = 0; i < 20 && probe->shown == 0; ++i) frame();
    EXPECT_EQ(probe->shown, 1);
    EXPECT_EQ(animator->currentStateName(), "show");
    EXPECT_EQ(panel->transform().localScale(), Vec2(1, 2));
    EXPECT_GE(animator->normalizedTime(), 1.f);

    // The clip has ended: the trigger-less transition takes it to "idle", which ticks at 0 and
    // every 0.5 s after.
    frames(1);
    EXPECT_EQ(animator->currentStateName(), "idle");
    EXPECT_EQ(probe->ticks, 1);
    frames(60);
    EXPECT_EQ(probe->ticks, 3);
    EXPECT_EQ(probe->shown, 1);

    animator->setTrigger("hide");
    frames(1);
    EXPECT_TRUE(animator->isName("hide"));
    EXPECT_FALSE(animator->isTriggerSet("hide"));  // used up by the transition
    EXPECT_FLOAT_EQ(animator->currentClipLength(), 0.2f);
    frames(20);
    EXPECT_EQ(panel->transform().localPosition(), Vec2(0, -3));
    EXPECT_FLOAT_EQ(panel->transform().localRotation(), 90);
    // A trigger no transition uses stays set.
    animator->setTrigger("nothing");
    frames(2);
    EXPECT_TRUE(animator->isTriggerSet("nothing"));
    animator->resetTrigger("nothing");
    EXPECT_FALSE(animator->isTriggerSet("nothing"));
}

TEST_F(AnimatorTest, ScaledModeStandsStillWhileTheGameIsPaused) {
    animator->updateMode = AnimatorUpdateMode::Normal;
    Time::setTimeScale(0);
    frames(30);
    EXPECT_EQ(animator->currentStateName(), "show");
    EXPECT_EQ(panel->transform().localScale(), Vec2(0, 0));
    Time::setTimeScale(1);
    frames(30);
    EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(AnimatorTest, EventWithoutAReceiverIsReported) {
    LogCapture log;
    GameObject::destroy(probe);
    frames(25);
    EXPECT_TRUE(log.contains("animation event \"onShown\" has no receiver on dialog"));
}

TEST_F(AnimatorTest, MalformedClipsStopTheLoad) {
    for (const char* states :
         {R"([{"name": "s", "clip": {"tracks": [{"property": "colour", "keys": []}]}}])",
          R"([{"name": "s", "clip": {"lenght": 1}}])",
          R"([{"name": "s", "clip": {"tracks": [{"property": "scale", "keys": [[0]]}]}}])"}) {
        SCOPED_TRACE(states);
        Json objects = Json::array(
            {{{"name", "x"},
              {"components", Json::array({{{"type", "Animator"}, {"states", Json::parse(states)}}})}}});
        EXPECT_THROW(SceneLoader::build(objects, "bad"), LoadError);
    }
}

}  // namespace
