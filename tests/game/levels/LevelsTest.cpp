// Every level of the catalogue is won by its shipped recording, with three stars for its prompt
// taps, and none wins by itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/RecordingTools.h"
#include "game/progression/StoreFixture.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"

namespace {
// The scene names of the catalogue, read straight from its file so that the cases exist before
// any engine does.
std::vector<std::string> catalogueScenes() {
    std::vector<std::string> scenes;
    auto text = Resources::loadText("LevelConfig/sectionConfig");
    if (!text) return scenes;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        auto section = nlohmann::json::parse(line, nullptr, false);
        if (!section.is_object()) continue;
        for (int number : section.value("sceneName", std::vector<int>{}))
            scenes.push_back(section.value("name", "") + "_" + std::to_string(number));
    }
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
    LevelReplay replay(engine(), scene, {});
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
