// The skins as a player meets them, through the program's automation: coins to spend, a skin
// bought and worn on the skin screen, the next level played in it, and a skin earned by passing
// levels presented at the next level start, once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/FieldTraits.h"

namespace {
// Each test gets a scratch directory of its own, holding the commands, the answers, the log and
// the program's saved data. Everything a test learns comes from the answers file, since the
// program runs as a separate process.
class SkinDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        dir = std::filesystem::temp_directory_path() / ("douse-skins-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the commands on the shipped game; one answer a command.
    std::vector<Json> automate(const std::vector<std::string>& commands) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the program is started and reads the file.
        std::ofstream(dir / "commands.txt") << [&] {
            std::string text;
            for (const std::string& c : commands) text += c + "\n";
            return text;
        }();
        // Answers and log go to separate files because every line of the answers file is parsed as
        // JSON below.
        const std::string command = std::string(DOUSE_PROGRAM) + " --headless --automate --data-dir " +
                                    (dir / "data").string() + " <" + (dir / "commands.txt").string() + " >" +
                                    (dir / "answers.txt").string() + " 2>" + (dir / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::vector<Json> answers;
        std::ifstream in(dir / "answers.txt");
        for (std::string line; std::getline(in, line);) answers.push_back(Json::parse(line));
        // Tests pick answers by the position of their command, so a missing or extra line would
        // shift every later index.
        EXPECT_EQ(answers.size(), commands.size());
        for (std::size_t i = 0; i < answers.size(); ++i)
            EXPECT_TRUE(answers[i].value("ok", false)) << commands[i] << " → " << answers[i].dump();
        return answers;
    }
    // Gives the sprite of the first SpriteRenderer among the object's components, or an empty
    // string when there is none, so a missing renderer fails the comparison.
    static std::string headSprite(const Json& answer) {
        for (const Json& c : answer["object"]["components"])
            if (c.value("type", "") == "SpriteRenderer") return c.value("sprite", "");
        return "";
    }
    // Keeps the order in which the program lists the dialogs; the test below compares that order
    // too.
    static std::vector<std::string> dialogTypes(const Json& answer) {
        std::vector<std::string> types;
        for (const Json& d : answer["dialogs"]) types.push_back(d.value("type", ""));
        return types;
    }

    std::filesystem::path dir;
};

TEST_F(SkinDriverTest, ABoughtSkinIsWornInTheNextLevelAndALevelSkinIsPresentedOnce) {
    // The numbers beside the commands are their indexes in the answers, counted from 0; inserting
    // a command means renumbering both the notes and the checks below.
    const std::vector<Json> a = automate({
        R"({"cmd": "store", "key": "coin", "int": 1000})",
        R"({"cmd": "store", "key": "DailyRewardClaimCount", "int": 16})",  // a finished calendar
        R"({"cmd": "store", "key": "LevelPassed", "int": 4})",
        R"({"cmd": "load", "scene": "Home"})",
        R"({"cmd": "advance", "seconds": 1})",
        R"({"cmd": "click", "path": "UI/safe/btn_skin"})",
        R"({"cmd": "advance", "seconds": 1})",
        R"({"cmd": "click", "path": "DialogCharactor/panel/scroll/content/grid/16"})",  // 1000 coins
        R"({"cmd": "advance", "seconds": 1})",
        R"({"cmd": "dialogs"})",  // 9
        R"({"cmd": "click", "path": "DialogManUnlock/panel/btn_use_now"})",
        R"({"cmd": "advance", "seconds": 1})",
        R"({"cmd": "store", "key": "coin"})",      // 12
        R"({"cmd": "store", "key": "manStyle"})",  // 13
        R"({"cmd": "click", "path": "DialogCharactor/panel/close"})",
        R"({"cmd": "advance", "seconds": 1})",
        R"({"cmd": "click", "path": "UI/safe/btn_play"})",
        R"({"cmd": "advance", "seconds": 2})",
        R"({"cmd": "get", "path": "Man/head"})",  // 18
        R"({"cmd": "tapObject", "path": "sprites/block"})",
        R"({"cmd": "advance", "seconds": 5})",
        R"({"cmd": "dialogs"})",                       // 21
        R"({"cmd": "store", "key": "unlockedMans"})",  // 22
        R"({"cmd": "click", "path": "DialogWin/panel/btn_next"})",
        R"({"cmd": "advance", "seconds": 2})",
        R"({"cmd": "dialogs"})",                  // 25
        R"({"cmd": "get", "path": "Man/head"})",  // 26
        R"({"cmd": "advance", "seconds": 3})",
        R"({"cmd": "click", "path": "DialogManUnlock/panel/btn_later"})",
        R"({"cmd": "advance", "seconds": 1})",
        R"({"cmd": "load", "scene": "fall_2"})",
        R"({"cmd": "advance", "seconds": 1})",
        R"({"cmd": "dialogs"})",  // 32
    });
    // Stops here on a wrong count, as the fixed indexes below would run past the end, and prints
    // the program's log to show why.
    ASSERT_EQ(a.size(), 33u) << std::ifstream(dir / "log.txt").rdbuf();
    EXPECT_EQ(dialogTypes(a[9]), (std::vector<std::string>{"manUnlock", "charactor"}));
    // 1000 stored less the price of 1000 leaves 0; the default of -1 makes a missing field fail
    // instead of passing as 0.
    EXPECT_EQ(a[12].value("int", -1), 0);
    EXPECT_EQ(a[13].value("text", ""), "16");
    EXPECT_EQ(headSprite(a[18]), "Man/man16/head");
    EXPECT_EQ(dialogTypes(a[21]), std::vector<std::string>{"win"});
    // Skin 16 was bought and 4 came with the win. It is already stored while the win dialog is the
    // one dialog open, so unlocking comes before the notice.
    EXPECT_EQ(a[22].value("text", ""), "0.16.4");
    EXPECT_EQ(dialogTypes(a[25]), std::vector<std::string>{"manUnlock"});
    // The notice for skin 4 is open at this point, yet the man still wears 16: being presented a
    // skin does not put it on.
    EXPECT_EQ(headSprite(a[26]), "Man/man16/head");
    EXPECT_TRUE(dialogTypes(a[32]).empty()) << "the notice came once";
}
}  // namespace
