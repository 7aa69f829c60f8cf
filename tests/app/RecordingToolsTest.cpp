// Drags in replays and in the recording tool, on a level of its own: the man stands on a block
// over a floor; the pool beside him slides along its track under him. Tapping the block drops him;
// only a pool dragged under him first catches him.
#include "app/RecordingTools.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "game/progression/StoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/time/Time.h"
#include "support/ResourceOverlay.h"

namespace {
const PropRef BLOCK{PropRef::Kind::Clickable, 0};
const PropRef POOL{PropRef::Kind::Clickable, 1};  // the movable props come after the tapped ones

class DragReplayTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        resources.emplace(dir / "resources", std::set<std::string>{"Scenes", "LevelConfig", "Hints"});
        resources->copy(std::string(DOUSE_TEST_FIXTURES) + "/drags");
        SceneLoader::install();
    }
    void TearDown() override {
        resources.reset();
        StoreFixture::TearDown();
    }
    int make(const std::string& script) {
        std::ofstream(dir / "taps.txt") << script;
        return runRecordingTool((dir / "taps.txt").string(), Options{});
    }
    std::optional<ResourceOverlay> resources;
};

TEST_F(DragReplayTest, OnlyThePoolDraggedUnderTheManWins) {
    struct Case {
        const char* plan;
        std::vector<ReplayAction> actions;
        bool won;
    };
    const Case cases[] = {
        {"dragged under him", {{1, POOL, 2.f}, {2, BLOCK}}, true},
        {"dragged past him, stops at the end", {{1, POOL, 5.f}, {2, BLOCK}}, true},
        {"dragged short", {{1, POOL, 0.8f}, {2, BLOCK}}, false},
        {"tapped away", {{1, POOL}, {2, BLOCK}}, false},
        {"the block alone", {{2, BLOCK}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        LevelReplay replay(engine(), "slide_1", c.actions);
        EXPECT_EQ(replay.run(20).outcome == LevelOutcome::Won, c.won);
    }
}

TEST_F(DragReplayTest, AReplayedDragMovesThePropByItsDistanceThroughThePointer) {
    LevelReplay replay(engine(), "slide_1", std::vector<ReplayAction>{{0.5f, POOL, 1.f}});
    GameObject* pool = replay.find(POOL);
    ASSERT_TRUE(pool);
    while (Time::timeSinceLevelLoad() < 1) replay.frame();
    EXPECT_TRUE(pool->activeSelf());
    EXPECT_NEAR(pool->transform().position().x, -1, 1e-4);
    EXPECT_NEAR(pool->transform().position().y, -1.9, 1e-4);
}

TEST_F(DragReplayTest, TheRecordingToolWritesDragStepsAndRefusesBadOnes) {
    ASSERT_EQ(make("level slide_1\n1 sprites/pool drag 2\n2 #0\n"), 0);
    auto recording = HintBeanList::load("slide_1");
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->hints, (std::vector<HintBean>{{1, 1, -1, 2.f}, {2, 0, -1}}));

    EXPECT_EQ(make("level slide_1\n1 sprites/upper drag 2\n2 #0\n"), 1);  // the block has no track
    EXPECT_EQ(make("level slide_1\n1 #1 drag 0.5\n2 #0\n"), 1);           // a tap
    EXPECT_EQ(make("level slide_1\n1 #1 drag 0.8\n2 #0\n"), 1);           // short: not won
    EXPECT_EQ(make("level slide_1\n1 #1 drag far\n"), 2);
    EXPECT_EQ(make("level slide_1\n1 #1 drag inf\n"), 2);
    EXPECT_EQ(make("level slide_1\n1 #1 push 2\n"), 2);
    EXPECT_EQ(HintBeanList::load("slide_1"), recording);
}
}  // namespace
