// Every level of the catalogue is won by its shipped recording, with three stars for its prompt
// taps, and none wins by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/RecordingTools.h"
#include "game/progression/LevelManager.h"
#include "game/progression/StoreFixture.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"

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
    auto steps = Recording::load(scene);
    ASSERT_TRUE(steps) << scene << " ships no recording at " << Recording::resourcePath(scene);
    ASSERT_FALSE(steps->empty()) << scene << ": the recording has no taps";
    LevelReplay replay(engine(), scene, *steps);
    LevelResult result = replay.run(60);
    EXPECT_EQ(result.describe(), "won 3") << scene << " after " << result.gameTime << " s, "
                                          << result.stepsTapped << " of " << steps->size() << " taps made";
    EXPECT_EQ(result.problem, "") << scene;
}

TEST_P(LevelsTest, NotWonWithoutTaps) {
    const std::string& scene = GetParam();
    LevelReplay replay(engine(), scene, std::vector<HintStep>{});
    LevelResult result = replay.run(30);
    EXPECT_NE(result.outcome, LevelOutcome::Won)
        << scene << " wins by itself after " << result.gameTime << " s";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelsTest, ::testing::ValuesIn(catalogueScenes()),
                         [](const auto& info) { return info.param; });

TEST(RecordingTest, MissingKeysTakeTheirDefaultsAndWritingReadsBack) {
    auto steps =
        Recording::parse(R"({"hints": [{"time": 1.5}, {"index": -1, "indexBalloonGen": 2, "x": 7}]})");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], (HintStep{1.5f, 0, -1}));
    EXPECT_EQ(steps[1], (HintStep{0, -1, 2}));
    EXPECT_EQ(Recording::parse(Recording::write(steps)), steps);
    EXPECT_TRUE(Recording::parse("{}").empty());
}
}  // namespace

// The recording maker, run against the shipped data but writing into a folder of its own.
class MakeRecordingTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        shipped = Resources::root();
        root = dir / "resources";
        std::filesystem::create_directories(root);
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "Hints")
                std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
        Resources::setRoot(root);
        SceneLoader::install();
    }
    void TearDown() override {
        Resources::setRoot(shipped);
        StoreFixture::TearDown();
    }
    int make(const std::string& script) {
        std::ofstream(dir / "taps.txt") << script;
        return runRecordingTool((dir / "taps.txt").string(), Options{});
    }
    std::filesystem::path shipped, root;
};

TEST_F(MakeRecordingTest, WritesTheStepsOfATapScriptByTraversalIndex) {
    ASSERT_EQ(make("# ramp first\nlevel fall_3\n1 sprites/ramp\n\n2.25 sprites/board\n"), 0);
    auto steps = Recording::load("fall_3");
    ASSERT_TRUE(steps);
    EXPECT_EQ(*steps, (std::vector<HintStep>{{1, 1, -1}, {2.25f, 0, -1}}));
}

TEST_F(MakeRecordingTest, RefusesWhatIsNotATappableProp) {
    EXPECT_EQ(make("level fall_3\n1 sprites/floorR\n"), 1);  // a wall
    EXPECT_EQ(make("level fall_3\n1 balloon sprites/board\n"), 1);
    EXPECT_EQ(make("level nowhere_1\n1 sprites/board\n"), 2);
    EXPECT_EQ(make("level fall_3\nsoon sprites/board\n"), 2);
    EXPECT_FALSE(std::filesystem::exists(root / "Hints"));
}
