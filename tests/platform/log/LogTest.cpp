/*
 * Checks the three places a log line can go: captures in memory, stderr and a file. Each is
 * switched on and off by itself, so a line may reach a capture while stderr is silent. Stderr and
 * file settings outlive a test, so the tests put them back.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>

namespace {
using Lines = std::vector<std::pair<LogLevel, std::string>>;

TEST(LogTest, CapturesSeeLinesWhileAliveAndNestedOnesShareThem) {
    LogCapture outer;
    Log::info("first line");
    {
        LogCapture inner;
        Log::error("second line");
        Log::info("second again");
        EXPECT_EQ(inner.lines(), (Lines{{LogLevel::Error, "second line"}, {LogLevel::Info, "second again"}}));
    }
    Log::info("third");
    EXPECT_EQ(outer.lines(), (Lines{{LogLevel::Info, "first line"},
                                    {LogLevel::Error, "second line"},
                                    {LogLevel::Info, "second again"},
                                    {LogLevel::Info, "third"}}));
    // Counts lines that contain the text, here one from each log level; contains() matches parts
    // of words too.
    EXPECT_EQ(outer.count("second"), 2);
    EXPECT_TRUE(outer.contains("hird"));
    EXPECT_FALSE(outer.contains("fourth"));
}

TEST(LogTest, StderrLinesCarryTheLevelAndCanBeSilenced) {
    Log::setStderrEnabled(true);
    testing::internal::CaptureStderr();
    Log::info("to stderr");
    Log::error("went wrong");
    Log::setStderrEnabled(false);
    Log::info("silenced");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] to stderr\n[error] went wrong\n");
}

TEST(LogTest, FileGetsTimestampedLinesAppendedUntilStopped) {
    std::string dirTemplate = testing::TempDir() + "douse-log-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // which afterwards holds the real directory name.
    ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
    const std::filesystem::path dir = dirTemplate;
    const auto file = dir / "douse.log";

    Log::setStderrEnabled(false);
    Log::setFile(file);
    Log::info("in file");
    // An empty path stops the file output, so the line that follows must not appear in it.
    Log::setFile("");
    Log::info("after stop");
    Log::setFile(file);  // a second run appends
    Log::error("next run");
    Log::setFile("");
    LogCapture capture;
    // The folder does not exist, so the file cannot be opened. That is logged with the path
    // instead of thrown, and the capture sees it although stderr is off.
    Log::setFile(dir / "missing" / "douse.log");
    Log::setStderrEnabled(true);

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    // The argument is itself a pattern, so callers escape the brackets around the level.
    const auto stamped = [](const std::string& rest) {
        return std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )" + rest);
    };
    EXPECT_TRUE(std::regex_match(lines[0], stamped(R"(\[info\] in file)"))) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], stamped(R"(\[error\] next run)"))) << lines[1];
    EXPECT_TRUE(capture.contains((dir / "missing" / "douse.log").string()));
    std::filesystem::remove_all(dir);
}
}  // namespace
