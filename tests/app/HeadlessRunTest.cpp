#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
    int douse(const std::string& args) {
        std::string command = std::string(DOUSE_PROGRAM) + " --headless --data-dir " + dir.string() +
                              " --resources " + DOUSE_TEST_FIXTURES + "/app " + args + " 2>" +
                              (dir / "stderr.txt").string();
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
}

// The recording player's status says whether the level was won and the pictures were written.
TEST_F(HeadlessRunTest, PlayingARecordingSucceedsOnlyWhenTheLevelIsWon) {
    const std::string shipped = std::string(" --resources ") + DOUSE_DEFAULT_DATA_ROOT;
    EXPECT_EQ(douse(shipped + " --level fall_3 --play-recording"), 0);
    EXPECT_EQ(
        douse(shipped + " --level fall_3 --play-recording --screenshot " + (dir / "none" / "x.png").string()),
        1);
    EXPECT_NE(readFile(dir / "stderr.txt").find("could not write"), std::string::npos);
}
}  // namespace
