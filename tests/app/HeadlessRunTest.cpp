#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "support/ResourceOverlay.h"

namespace {
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("douse-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the program headless; returns its exit status.
    int douse(const std::string& args, const std::string& resources = DOUSE_TEST_FIXTURES "/app") {
        std::string command = std::string(DOUSE_PROGRAM) + " --headless --data-dir " + dir.string() +
                              " --resources " + resources + " " + args + " >" +
                              (dir / "stdout.txt").string() + " 2>" + (dir / "stderr.txt").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path dir;
};

TEST_F(HeadlessRunTest, TwoRunsOfTheSameSceneEndInTheSameState) {
    ASSERT_EQ(douse("--scene Drift --seconds 10 --dump " + (dir / "a.json").string()), 0);
    ASSERT_EQ(douse("--scene Drift --seconds 10 --dump " + (dir / "b.json").string()), 0);
    std::string a = readFile(dir / "a.json");
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, readFile(dir / "b.json"));
}

TEST_F(HeadlessRunTest, BadCommandLinesAndMissingScenesFailWithAMessage) {
    EXPECT_EQ(douse("--scene Nowhere --seconds 1"), 2);
    EXPECT_NE(readFile(dir / "stderr.txt").find("no scene called \"Nowhere\""), std::string::npos);
    EXPECT_EQ(douse("--window 12"), 2);
    EXPECT_NE(readFile(dir / "stderr.txt").find("--window takes WxH"), std::string::npos);
    EXPECT_EQ(douse("--frobnicate"), 2);
    for (const char* seconds : {"inf", "nan", "-1", "3601", "1e300", "", "2x"}) {
        EXPECT_EQ(douse(std::string("--scene Drift --seconds '") + seconds + "'"), 2) << seconds;
        EXPECT_NE(readFile(dir / "stderr.txt").find("--seconds takes a number of seconds from 0 to 3600"),
                  std::string::npos);
    }
    EXPECT_EQ(douse("--window 99999999999x960"), 2);
    EXPECT_EQ(douse("--json out.json"), 2);
    EXPECT_NE(readFile(dir / "stderr.txt").find("go with --analyze"), std::string::npos);
    EXPECT_EQ(douse("--analyze all --jobs none"), 2);
    EXPECT_EQ(douse("--analyze nowhere_1"), 2);
    EXPECT_NE(readFile(dir / "stderr.txt").find("no level or section called \"nowhere_1\""),
              std::string::npos);
}

// The recording player's status says whether the level was won and the pictures were written.
TEST_F(HeadlessRunTest, PlayingARecordingSucceedsOnlyWhenTheLevelIsWon) {
    EXPECT_EQ(douse("--level fall_3 --play-recording", DOUSE_DEFAULT_DATA_ROOT), 0);
    // The replay plays on a store of its own: a player far enough on to be offered the daily reward
    // at a level's start gets no dialog over the replay, and their store is not the replay's.
    KeyValueStore(dir / "douse.db").setInt("LevelPassed", 5);
    EXPECT_EQ(douse("--level fall_3 --play-recording", DOUSE_DEFAULT_DATA_ROOT), 0);
    EXPECT_EQ(KeyValueStore(dir / "douse.db").getInt("LevelPassed"), 5);
    EXPECT_EQ(douse("--level fall_3 --play-recording --screenshot " + (dir / "none" / "x.png").string(),
                    DOUSE_DEFAULT_DATA_ROOT),
              1);
    EXPECT_NE(readFile(dir / "stderr.txt").find("could not write"), std::string::npos);

    // A recording that does not win its level fails the run.
    ResourceOverlay resources(dir / "resources", {"Hints"});
    std::filesystem::copy(std::string(DOUSE_DEFAULT_DATA_ROOT) + "/Hints", resources.root() / "Hints",
                          std::filesystem::copy_options::recursive);
    std::ofstream(resources.root() / "Hints" / "Release" / "fall" / "fall_3.txt") << R"({"hints": []})";
    EXPECT_EQ(douse("--level fall_3 --play-recording", resources.root().string()), 1);
    EXPECT_EQ(readFile(dir / "stdout.txt").find("won"), std::string::npos) << readFile(dir / "stdout.txt");
}

// The hint player presses the button and follows the hand: won is 0, not won 1, no hint to play 2.
TEST_F(HeadlessRunTest, PlayingAHintSucceedsOnlyWhenTheLevelIsWon) {
    EXPECT_EQ(douse("--level fall_3 --play-hint", DOUSE_DEFAULT_DATA_ROOT), 0);
    EXPECT_EQ(readFile(dir / "stdout.txt"), "won 3\n");
    EXPECT_EQ(douse("--level fall_1 --play-hint", DOUSE_DEFAULT_DATA_ROOT), 2);  // the first level
    EXPECT_NE(readFile(dir / "stderr.txt").find("fall_1 offers no hint"), std::string::npos);
    EXPECT_EQ(douse("--level nowhere_1 --play-hint", DOUSE_DEFAULT_DATA_ROOT), 2);

    // Several levels, one line each; the first level's missing hint is no failure.
    EXPECT_EQ(douse("--level fall_1,fall_2 --play-hint --jobs 2", DOUSE_DEFAULT_DATA_ROOT), 0);
    EXPECT_EQ(readFile(dir / "stdout.txt"), "fall_1: offers no hint\nfall_2: won 3\n");

    // A hint that stops short of the solution: the block goes, the trapdoor stays.
    ResourceOverlay resources(dir / "resources", {"Hints"});
    std::filesystem::copy(std::string(DOUSE_DEFAULT_DATA_ROOT) + "/Hints", resources.root() / "Hints",
                          std::filesystem::copy_options::recursive);
    std::ofstream(resources.root() / "Hints" / "Release" / "fall" / "fall_3.txt")
        << R"({"hints": [{"time": 1, "index": 0}]})";
    EXPECT_EQ(douse("--level fall_3,fall_2 --play-hint", resources.root().string()), 1);
    EXPECT_NE(readFile(dir / "stdout.txt").find("fall_2: won 3"), std::string::npos);
    EXPECT_NE(readFile(dir / "stderr.txt").find("fall_3: "), std::string::npos);
    EXPECT_NE(readFile(dir / "stderr.txt").find("1 of 1 steps tapped"), std::string::npos)
        << readFile(dir / "stderr.txt");
}

// A level whose hint drags a pool along its track under the man: the hint player drags where the
// hand shows, and a hint that drags short does not win.
TEST_F(HeadlessRunTest, PlayingAHintDragsWhereTheHandShows) {
    ResourceOverlay resources(dir / "resources", {"Scenes", "LevelConfig", "Hints"});
    resources.copy(std::string(DOUSE_TEST_FIXTURES) + "/drags");
    EXPECT_EQ(douse("--level slide_1 --play-hint", resources.root().string()), 0);
    EXPECT_EQ(readFile(dir / "stdout.txt"), "won 3\n") << readFile(dir / "stderr.txt");

    std::ofstream(resources.root() / "Hints" / "Release" / "slide" / "slide_1.txt")
        << R"({"hints": [{"time": 1, "index": 1, "drag": 0.8}, {"time": 2, "index": 0}]})";
    EXPECT_EQ(douse("--level slide_1 --play-hint", resources.root().string()), 1);
    EXPECT_NE(readFile(dir / "stderr.txt").find("2 of 2 steps tapped"), std::string::npos)
        << readFile(dir / "stderr.txt");
}

TEST_F(HeadlessRunTest, HelpListsTheAnalyser) {
    EXPECT_EQ(douse("--help"), 0);
    EXPECT_NE(readFile(dir / "stdout.txt").find("--analyze all|SECTION|LEVEL"), std::string::npos);
}

// The analyser's level (see AnalyzerTest) misses two puzzle goals: acting on everything wins, and so
// do a third of the random plans.
TEST_F(HeadlessRunTest, TheAnalysersCheckFailsOnAMissedGoalUnlessItIsAKnownOne) {
    ResourceOverlay resources(dir / "resources", {"Scenes", "LevelConfig", "Hints"});
    resources.copy(std::string(DOUSE_TEST_FIXTURES) + "/analysis");
    const std::string root = resources.root().string(), json = (dir / "floors.json").string();

    EXPECT_EQ(douse("--analyze floors --check --ci --jobs 2 --json " + json, root), 1);
    std::string table = readFile(dir / "stdout.txt");
    EXPECT_NE(table.find("floors_1         2 won 3"), std::string::npos) << table;
    EXPECT_NE(table.find("floors_1: random plans win"), std::string::npos) << table;
    EXPECT_NE(readFile(json).find("\"jitteredSolution\""), std::string::npos);

    std::ofstream(resources.root() / "LevelConfig" / "analysis-exceptions.txt")
        << "# redone next\nfloors_1 being redone\n";
    EXPECT_EQ(douse("--analyze floors_1 --check --ci --jobs 2 --json " + json, root), 0);
    EXPECT_NE(readFile(dir / "stdout.txt").find("[excepted: being redone]"), std::string::npos);
}
}  // namespace
