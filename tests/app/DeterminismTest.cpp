// A level played with the same taps runs the same, bit for bit, whatever the process played before:
// alone, after another level in a fresh engine (the level tests, the analyser's workers), after
// another level in the same engine (the game going on to the next level), and on a worker thread.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/RecordingTools.h"
#include "app/analysis/IsolatedRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/KeyValueStore.h"

namespace {
// Every body's position, angle and velocities, bit for bit, after each frame.
struct BodyState {
    std::string path;
    std::uint32_t bits[6];
    bool operator==(const BodyState&) const = default;
};
using FrameState = std::vector<BodyState>;
using Trace = std::vector<FrameState>;

FrameState snapshot() {
    FrameState out;
    for (Rigidbody2D* rb : GameObject::findObjectsOfType<Rigidbody2D>()) {
        Vec2 p = rb->position(), v = rb->velocity();
        out.push_back(
            {rb->gameObject().path(),
             {std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
              std::bit_cast<std::uint32_t>(rb->rotation()), std::bit_cast<std::uint32_t>(v.x),
              std::bit_cast<std::uint32_t>(v.y), std::bit_cast<std::uint32_t>(rb->angularVelocity())}});
    }
    return out;
}

// Plays the level's recording in `engine` for `seconds` of frames (or until it ends).
Trace play(Engine& engine, const std::string& scene, double seconds) {
    auto recording = HintBeanList::load(scene);
    LevelReplay replay(engine, scene, recording ? *recording : HintBeanList{});
    Trace trace{snapshot()};
    for (long i = 0; i < long(seconds / Engine::HEADLESS_FRAME); ++i) {
        bool going = replay.frame();
        trace.push_back(snapshot());
        if (!going) break;
    }
    return trace;
}

// Where two traces part: the first frame and body that differ; empty when they are the same.
std::string firstDifference(const Trace& expected, const Trace& actual) {
    std::ostringstream out;
    for (std::size_t f = 0; f < std::min(expected.size(), actual.size()); ++f) {
        const FrameState& e = expected[f];
        const FrameState& a = actual[f];
        if (e == a) continue;
        out << "frame " << f << ": ";
        if (e.size() != a.size()) {
            out << e.size() << " bodies, then " << a.size();
            return out.str();
        }
        for (std::size_t b = 0; b < e.size(); ++b)
            if (!(e[b] == a[b])) {
                out << e[b].path << " vs " << a[b].path << " differs";
                return out.str();
            }
    }
    if (expected.size() != actual.size())
        out << "ends after " << expected.size() << " frames, then after " << actual.size();
    return out.str();
}

// A level played alone, in a process of its own (as each plan of the analyser runs), is what the
// other ways of playing it must match.
class DeterminismTest : public ::testing::Test {
protected:
    void SetUp() override { settings = PlaySettings::current(); }

    // `scene` in a process of its own, after `before` in the same engine when one is named (as the
    // game goes on from one level to the next).
    Trace isolated(const std::string& scene, const std::string& before = "") const {
        IsolatedRun run(settings);
        if (!before.empty()) play(run.engine(), before, SECONDS);
        return play(run.engine(), scene, SECONDS);
    }
    // Fresh process values and a fresh engine on the process's own copies, as one level test
    // follows another.
    static Trace inProcess(const std::string& scene) {
        ProcessValues::resetAll();
        KeyValueStore::open(":memory:");
        Trace trace;
        {
            Engine engine;
            SceneLoader::install();
            trace = play(engine, scene, SECONDS);
        }
        KeyValueStore::close();
        ProcessValues::resetAll();
        return trace;
    }

    static constexpr double SECONDS = 12;
    PlaySettings settings;
};

struct LevelPair {
    const char* before;
    const char* scene;
};
// A man on seesaws, balloons, fans, a shower, a catapult: every family of bodies and joints.
const LevelPair PAIRS[] = {{"fall_3", "seesaw_4"},  {"seesaw_4", "balloon_5"},  {"balloon_5", "fan_6"},
                           {"fan_6", "catapult_3"}, {"catapult_3", "shower_2"}, {"shower_2", "shower_2"}};

TEST_F(DeterminismTest, ALevelAfterAnotherInTheSameEngineRunsAsAlone) {
    for (auto [before, scene] : PAIRS)
        EXPECT_EQ(firstDifference(isolated(scene), isolated(scene, before)), "")
            << before << " then " << scene;
}

TEST_F(DeterminismTest, ALevelAfterAnotherInAFreshEngineRunsAsAlone) {
    for (auto [before, scene] : PAIRS) {
        inProcess(before);
        EXPECT_EQ(firstDifference(isolated(scene), inProcess(scene)), "") << before << " then " << scene;
    }
}

// A worker plays one level while another worker plays the level before it, as the analyser's
// workers do side by side.
TEST_F(DeterminismTest, ALevelOnAWorkerThreadRunsAsOnTheMainThread) {
    for (auto [before, scene] : PAIRS) {
        Trace onWorker;
        std::thread other([&, before = before] { isolated(before); });
        std::thread([&, scene = scene] { onWorker = isolated(scene); }).join();
        other.join();
        EXPECT_EQ(firstDifference(isolated(scene), onWorker), "") << scene;
    }
}
}  // namespace
