#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace {
struct StepCounter : Component {
    int fixedSteps = 0;
    void fixedUpdate() override { ++fixedSteps; }
};

TEST(FixedStepTest, FixedStepsFollowScaledTime) {
    struct Case {
        float timeScale;
        float frameLength;
        int frames;
        int steps;
    };
    for (Case c : {Case{1, Engine::HEADLESS_FRAME, 60, 50}, Case{1, 0.1f, 1, 5}, Case{1, 0.02f, 50, 50},
                   Case{0.5f, Engine::HEADLESS_FRAME, 60, 25}, Case{0, Engine::HEADLESS_FRAME, 60, 0}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " frame " << c.frameLength);
        ProcessValues::resetAll();
        Engine fresh;  // clocks and the accumulator start from zero
        Time::setTimeScale(c.timeScale);
        auto* counter = GameObject::create("o")->addComponent<StepCounter>();
        fresh.frame(0);  // start, so every step below counts
        for (int i = 0; i < c.frames; ++i) fresh.frame(c.frameLength);
        EXPECT_EQ(counter->fixedSteps, c.steps);
    }
}

// The step count after each of the first frames of a scene loaded in `engine` after `before`.
std::vector<int> stepsAfterLoad(Engine& engine, const std::function<void()>& before) {
    before();
    SceneManager::loadScene("next");
    engine.frame(Engine::HEADLESS_FRAME);
    Time::setTimeScale(1);
    auto* counter = GameObject::create("o")->addComponent<StepCounter>();
    std::vector<int> steps;
    for (int i = 0; i < 12; ++i) {
        engine.frame(Engine::HEADLESS_FRAME);
        steps.push_back(counter->fixedSteps);
    }
    return steps;
}

// A replay's taps meet the same physics steps only if a scene's steps fall on the same frames: the
// frames before its load, their lengths and time scales (a dialog stops the clock), move nothing.
TEST(FixedStepTest, AScenesStepsFallOnTheFramesTheyFallOnInAFreshEngine) {
    ProcessValues::resetAll();
    std::vector<int> fresh;
    {
        Engine engine;
        fresh = stepsAfterLoad(engine, [] {});
    }
    Engine engine;
    auto played = stepsAfterLoad(engine, [&] {
        Time::setTimeScale(0.5f);
        for (int i = 0; i < 7; ++i) engine.frame(0.013f);
        Time::setTimeScale(0);
    });
    EXPECT_EQ(played, fresh);
}

using FrameLoopTest = EngineFixture;

TEST_F(FrameLoopTest, ClocksSeparateScaledFromRealTime) {
    Time::setTimeScale(0.5f);
    engine().advance(1);
    EXPECT_NEAR(Time::unscaledTime(), 1, 1e-5);
    EXPECT_NEAR(Time::time(), 0.5, 1e-5);
    EXPECT_EQ(Time::frameCount(), 60);
    Time::setTimeScale(0);
    frame();
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Engine::HEADLESS_FRAME);
}
}  // namespace
