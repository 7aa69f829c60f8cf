// Every level of the catalogue is won by its shipped recording, with three stars for its prompt
// taps and fewer when the player hesitates, none wins by itself, each has a fail detector that
// play switches on, and its seesaws stand on something.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/RecordingTools.h"
#include "game/levelplay/FailDetector.h"
#include "game/levelplay/FailDetectorSwitch.h"
#include "game/progression/LevelManager.h"
#include "game/progression/StoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "support/ResourceOverlay.h"

namespace {
// The scene names of the catalogue, read straight from its file so that the cases exist before
// any engine does.
std::vector<std::string> catalogueScenes() {
    std::vector<std::string> scenes;
    for (const auto& section :
         LevelManager::parseCatalogue(Resources::loadText("LevelConfig/sectionConfig").value_or("")))
        for (int l = 0; l < static_cast<int>(section.sceneName.size()); ++l)
            scenes.push_back(LevelManager::getSceneName(section, l));
    return scenes;
}

class LevelsTest : public StoreFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SceneLoader::install();
    }
};

TEST_P(LevelsTest, RecordingWinsWithThreeStars) {
    const std::string& scene = GetParam();
    auto recording = HintBeanList::load(scene);
    ASSERT_TRUE(recording) << scene << " ships no recording at " << HintBeanList::resourcePath(scene);
    ASSERT_FALSE(recording->hints.empty()) << scene << ": the recording has no taps";
    LevelReplay replay(engine(), scene, *recording);
    LevelResult result = replay.run(60);
    EXPECT_EQ(result.describe(), "won 3")
        << scene << " after " << result.gameTime << " s, " << result.stepsTapped << " of "
        << recording->hints.size() << " taps made";
    EXPECT_EQ(result.problem, "") << scene;
}

TEST_P(LevelsTest, NotWonWithoutTaps) {
    const std::string& scene = GetParam();
    LevelReplay replay(engine(), scene, HintBeanList{});
    LevelResult result = replay.run(30);
    EXPECT_NE(result.outcome, LevelOutcome::Won)
        << scene << " wins by itself after " << result.gameTime << " s";
}

// The fuse starts at the first tap: a player who makes every later tap 3 s after the recording
// does not earn three stars.
TEST_P(LevelsTest, ThreeStarsOnlyForAPromptSolution) {
    const std::string& scene = GetParam();
    auto recording = HintBeanList::load(scene);
    ASSERT_TRUE(recording) << scene;
    if (recording->hints.size() < 2) GTEST_SKIP() << scene << " is solved by one tap";
    for (std::size_t i = 1; i < recording->hints.size(); ++i) recording->hints[i].time += 3;
    LevelReplay replay(engine(), scene, *recording);
    LevelResult result = replay.run(60);
    EXPECT_NE(result.describe(), "won 3") << scene << " won 3 stars with every tap after the first 3 s late";
}

// The controller switches every detector off when the level is created; a switch must turn it on.
TEST_P(LevelsTest, HasAFailDetectorThatPlaySwitchesOn) {
    const std::string& scene = GetParam();
    LevelReplay replay(engine(), scene, HintBeanList{});
    auto switches = GameObject::findObjectsOfType<FailDetectorSwitch>();
    ASSERT_FALSE(switches.empty()) << scene << " has no FailDetectorSwitch";
    for (FailDetectorSwitch* sw : switches) {
        ASSERT_TRUE(sw->detector) << scene << ": FailDetectorSwitch.detector is empty";
        EXPECT_NE(sw->detector->getComponent<FailDetector>(), nullptr)
            << scene << ": FailDetectorSwitch.detector \"" << sw->detector->name()
            << "\" has no fail detector";
    }
}

// A seesaw's pivot rests on ground, a ledge or a pillar: just below its base is a solid collider
// that does not fall.
TEST_P(LevelsTest, SeesawPivotsStandOnSomething) {
    const std::string& scene = GetParam();
    LevelReplay replay(engine(), scene, HintBeanList{});
    const Sprite* pivot = Sprite::load("Sprites/Props/pivot");
    for (SpriteRenderer* r : GameObject::findObjectsOfType<SpriteRenderer>()) {
        if (r->sprite != pivot) continue;
        Vec2 below = r->transform().transformPoint({0, -r->localSize().y * 0.5f - 0.06f});
        bool stands = false;
        for (Collider2D* c : Physics2D::overlapPointAll(below)) {
            Rigidbody2D* body = c->attachedRigidbody();
            stands = stands || (!c->isTrigger() && (!body || body->bodyType() != RigidbodyType2D::Dynamic));
        }
        EXPECT_TRUE(stands) << scene << ": the pivot \"" << r->gameObject().name() << "\" at (" << below.x
                            << ", " << below.y << ") stands on nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelsTest, ::testing::ValuesIn(catalogueScenes()),
                         [](const auto& info) { return info.param; });
}  // namespace

// The recording maker, run against the shipped data but writing into a folder of its own.
class MakeRecordingTest : public StoreFixture {
protected:
    MakeRecordingTest() = default;
    // The shipped data with the folders of `fixture` in place of its own.
    MakeRecordingTest(std::set<std::string> replaced, std::string fixture)
        : replaced_(std::move(replaced)), fixture_(std::move(fixture)) {}

    void SetUp() override {
        StoreFixture::SetUp();
        resources.emplace(dir / "resources", replaced_);
        if (!fixture_.empty()) resources->copy(fixture_);
        root = resources->root();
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
    std::filesystem::path root;

private:
    std::set<std::string> replaced_{"Hints"};
    std::string fixture_;
};

TEST_F(MakeRecordingTest, WritesTheStepsOfATapScriptByTraversalIndex) {
    ASSERT_EQ(make("# the crate first\nlevel fall_2\n1 sprites/stopper\n\n4.25 sprites/step\n"), 0);
    auto recording = HintBeanList::load("fall_2");
    ASSERT_TRUE(recording);
    EXPECT_EQ(recording->hints, (std::vector<HintBean>{{1, 0, -1}, {4.25f, 1, -1}}));
}

TEST_F(MakeRecordingTest, RefusesWhatIsNotATappableProp) {
    EXPECT_EQ(make("level fall_2\n1 sprites/ledge\n"), 1);  // a stone
    EXPECT_EQ(make("level fall_2\n1 balloon sprites/stopper\n"), 1);
    EXPECT_EQ(make("level nowhere_1\n1 sprites/board\n"), 2);
    EXPECT_EQ(make("level fall_2\nsoon sprites/stopper\n"), 2);
    EXPECT_EQ(make("level fall_2\ninf sprites/stopper\n"), 2);
    EXPECT_EQ(make("level fall_2\n-1 sprites/stopper\n"), 2);
    EXPECT_EQ(make("level fall_2\n1 #7\n"), 1);  // fall_2 has two props
    EXPECT_FALSE(std::filesystem::exists(root / "Hints"));
}

// The recorder's scripts name props by index; a recording that does not win replaces nothing.
TEST_F(MakeRecordingTest, OnlyAWinningRecordingReplacesTheShippedOne) {
    ASSERT_EQ(make("level fall_2\n1 #0\n4.25 #1\n"), 0);
    const std::filesystem::path file = root / "Hints/Release/fall/fall_2.txt";
    std::ifstream in(file);
    const std::string winning(std::istreambuf_iterator<char>(in), {});

    EXPECT_EQ(make("level fall_2\n"), 1);  // no tap: the level is not won
    std::ifstream after(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), winning);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

// Drags in replays and in the recording tool, on a level of its own: the man stands on a block
// over a floor; the pool beside him slides along its track under him. Tapping the block drops him;
// only a pool dragged under him first catches him.
class DragRecordingTest : public MakeRecordingTest {
protected:
    DragRecordingTest()
        : MakeRecordingTest({"Scenes", "LevelConfig", "Hints"}, std::string(DOUSE_TEST_FIXTURES) + "/drags") {
    }
    static constexpr PropRef BLOCK{PropRef::Kind::Clickable, 0};
    static constexpr PropRef POOL{PropRef::Kind::Clickable, 1};  // movable props come after the tapped
};

TEST_F(DragRecordingTest, OnlyThePoolDraggedUnderTheManWins) {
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

TEST_F(DragRecordingTest, AReplayedDragMovesThePropByItsDistanceThroughThePointer) {
    LevelReplay replay(engine(), "slide_1", std::vector<ReplayAction>{{0.5f, POOL, 1.f}});
    GameObject* pool = replay.find(POOL);
    ASSERT_TRUE(pool);
    while (Time::timeSinceLevelLoad() < 1) replay.frame();
    EXPECT_TRUE(pool->activeSelf());
    EXPECT_NEAR(pool->transform().position().x, -1, 1e-4);
    EXPECT_NEAR(pool->transform().position().y, -1.9, 1e-4);
}

TEST_F(DragRecordingTest, TheRecordingToolWritesDragStepsAndRefusesBadOnes) {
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
