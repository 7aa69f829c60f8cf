// Seventeen days of a player's life with the rewards, played through the automation driver: each
// day the game is opened afresh on the next calendar day, the daily reward is claimed (some days for
// a video), the wheel is spun where it is offered, and the timed gold is claimed. What the player
// owns at the end of each day is the sum of what the screens showed, and the seventeenth day
// offers no further day of the calendar.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/AutomationDriver.h"
#include "app/GameSetup.h"
#include "platform/core/ProcessValues.h"
#include "platform/store/KeyValueStore.h"

namespace {
constexpr double FIRST_MORNING = 1798020000;  // 2026-12-23 10:00 UTC
constexpr double DAY = 86400;
constexpr int DAYS = 17;

class SeventeenDaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string dirTemplate = testing::TempDir() + "douse-days-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
        dir = dirTemplate;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        closeGame();
        std::filesystem::remove_all(dir);
    }

    void openGame(int day) {
        closeGame();
        ProcessValues::resetAll();
        engine = std::make_unique<Engine>();
        Options options;
        options.dataDir = dir.string();
        options.resources = DOUSE_TEST_FIXTURES "/../../resources";
        GameSetup::apply(options);
        driver = std::make_unique<AutomationDriver>(*engine);
        run({{"cmd", "wallClock"}, {"set", FIRST_MORNING + day * DAY}});
        run({{"cmd", "load"}, {"scene", "Home"}});
        advance(0.5);
    }
    void closeGame() {
        driver.reset();
        engine.reset();
        KeyValueStore::close();
        ProcessValues::resetAll();
    }

    Json run(const Json& command) {
        Json answer = driver->execute(command.dump());
        EXPECT_FALSE(answer.contains("error")) << command.dump() << " → " << answer.dump();
        return answer;
    }
    void advance(double seconds) { run({{"cmd", "advance"}, {"seconds", seconds}}); }
    void click(const std::string& path) { run({{"cmd", "click"}, {"path", path}}); }
    void back() { run({{"cmd", "back"}}); }
    // Every video counts towards the video skins, which are the player's at once; their notice waits for
    // the next level start, and these days play no level.
    void watchVideo() {
        EXPECT_TRUE(run({{"cmd", "grantVideo"}})["granted"].get<bool>());
        constexpr std::pair<int, const char*> VIDEO_SKINS[] = {{10, "38"}, {20, "6"}, {35, "23"}, {50, "21"}};
        ++videos;
        for (auto [count, skin] : VIDEO_SKINS)
            if (videos == count) skins.insert(skin);
    }
    bool shown(const std::string& path) {
        return !driver->execute(Json{{"cmd", "get"}, {"path", path}}.dump()).contains("error");
    }
    Json component(const std::string& path, const std::string& type) {
        Json object = run({{"cmd", "get"}, {"path", path}})["object"];
        for (const Json& c : object["components"])
            if (c["type"] == type) return c;
        ADD_FAILURE() << path << " has no " << type;
        return Json::object();
    }
    std::string text(const std::string& path) { return component(path, "Text")["text"]; }
    std::string sprite(const std::string& path) { return component(path, "Image")["sprite"]; }
    std::string topDialog() {
        Json dialogs = run({{"cmd", "dialogs"}})["dialogs"];
        return dialogs.empty() ? "" : dialogs[0]["type"].get<std::string>();
    }
    // A stored value, or the game's default for a key never stored.
    int stored(const std::string& key, int defaultValue) {
        Json answer = run({{"cmd", "store"}, {"key", key}});
        return answer["exists"] ? answer["int"].get<int>() : defaultValue;
    }
    std::string storedText(const std::string& key, const std::string& defaultValue) {
        Json answer = run({{"cmd", "store"}, {"key", key}});
        return answer["exists"] ? answer["text"].get<std::string>() : defaultValue;
    }
    static int number(const std::string& shown) {
        return std::stoi(shown.substr(shown.find_first_of("0123456789")));
    }
    static std::string skinOf(const std::string& icon) {
        const auto from = icon.find("man") + 3;
        return icon.substr(from, icon.find('/', from) - from);
    }

    // The tripling offer over a coin prize: the base is paid with the prize, a video adds twice it.
    void takeTripleOffer(int shownCoins, bool byVideo) {
        ASSERT_EQ(topDialog(), "lotteryTripple");
        EXPECT_EQ(number(text("DialogLotteryTripple/panel/amount/value")), shownCoins);
        coins += shownCoins;
        if (byVideo) {
            click("DialogLotteryTripple/panel/btn_video");
            watchVideo();
            coins += 2 * shownCoins;
        } else {
            click("DialogLotteryTripple/panel/btn_claim");
        }
        advance(0.5);
    }

    // A spin of the open wheel, for free or for a video, and its prize as the wheel shows it.
    void spinWheel(bool tripleByVideo) {
        const std::string wheel = "DialogLottery/panel/";
        if (shown(wheel + "btn_spin")) {
            click(wheel + "btn_spin");
        } else {
            click(wheel + "btn_spin_video");
            watchVideo();
        }
        advance(5.5);
        const double rotation = run({{"cmd", "get"}, {"path", wheel + "wheel"}})["object"]["rotation"];
        const int segment = static_cast<int>(std::lround((-rotation - 1800 - 22.5) / 45));
        ASSERT_GE(segment, 0);
        ASSERT_LT(segment, 8);
        const std::string prize = wheel + "wheel/seg" + std::to_string(segment) + "/";
        if (segment == 7 && shown(prize + "skin")) {
            skins.insert(skinOf(sprite(prize + "skin/icon")));
            EXPECT_EQ(topDialog(), "manUnlock");
            back();
            advance(0.5);
        } else {
            const std::string shownPrize = text(prize + (segment == 7 ? "coins/amount" : "prize/amount"));
            const int amount = number(shownPrize);
            if (shownPrize.starts_with("×")) {
                hints += amount;
            } else if (topDialog() == "lotteryTripple") {
                takeTripleOffer(amount, tripleByVideo);
            } else {
                coins += amount;
            }
        }
        click(wheel + "btn_later");
        advance(0.5);
    }

    void claimDailyReward(int day) {
        const std::string calendar = "DialogDailyReward/panel/";
        if (topDialog() != "dailyReward") {
            EXPECT_EQ(shown("UI/safe/btn_dailyReward/mark"), day < 16);
            click("UI/safe/btn_dailyReward");
            advance(0.5);
        }
        ASSERT_EQ(topDialog(), "dailyReward");
        if (day == 16) {
            EXPECT_FALSE(shown(calendar + "btn1"));
            EXPECT_FALSE(shown(calendar + "btn2"));
            EXPECT_EQ(text(calendar + "done"), "All 16 days claimed!");
            back();
            advance(0.5);
            return;
        }
        const std::string tile = calendar + "days/day" + std::to_string(day + 1) + "/";
        const std::string icon = sprite(tile + "icon");
        if (shown(calendar + "btn1")) {
            int amount = number(text(tile + "amount"));
            if (day % 2 == 1) {
                click(calendar + "btn1/video");
                watchVideo();
                amount *= 3;
            } else {
                click(calendar + "btn1/claim");
            }
            (icon == "Sprites/UI/icon_coin" ? coins : hints) += amount;
            advance(1.5);
        } else {
            click(calendar + "btn2/claim");
            advance(0.5);
            if (icon.starts_with("Man/man")) {
                skins.insert(skinOf(icon));
                EXPECT_EQ(topDialog(), "manUnlock");
                back();
                advance(0.5);
            } else {
                spinWheel(day % 2 == 0);
            }
        }
        EXPECT_EQ(topDialog(), "");
        EXPECT_FALSE(shown("UI/safe/btn_dailyReward/mark"));
    }

    void spinHomeWheel(int day) {
        click("UI/safe/btn_lottery");
        advance(0.5);
        spinWheel(day % 3 == 0);
        EXPECT_EQ(topDialog(), "");
    }

    void claimTimedGold(int day) {
        const std::string store = "UI/safe/timeGold/";
        ASSERT_TRUE(shown(store + "claim"));
        const std::string shownValue = text(store + "value");
        click("UI/safe/timeGold");
        advance(0.3);
        if (topDialog() == "lotteryTripple") {
            takeTripleOffer(2000, day % 2 == 0);  // a whole day away fills the store
        } else {
            coins += number(shownValue);
        }
        EXPECT_FALSE(shown(store + "claim"));
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AutomationDriver> driver;
    int coins = 0;
    int hints = 3;
    int videos = 0;
    std::set<std::string> skins{"0"};
};

TEST_F(SeventeenDaysTest, WhatThePlayerOwnsIsWhatTheScreensShowedAndTheCalendarEndsAfterSixteenDays) {
    for (int day = 0; day < DAYS; ++day) {
        SCOPED_TRACE("day " + std::to_string(day + 1));
        openGame(day);
        claimDailyReward(day);
        spinHomeWheel(day);
        claimTimedGold(day);
        EXPECT_EQ(stored("coin", 0), coins);
        EXPECT_EQ(stored("HintCount", 3), hints);
        std::string owned = storedText("unlockedMans", "0");
        std::set<std::string> ownedSkins;
        for (std::size_t from = 0, dot; from <= owned.size(); from = dot + 1) {
            dot = std::min(owned.find('.', from), owned.size());
            ownedSkins.insert(owned.substr(from, dot - from));
        }
        EXPECT_EQ(ownedSkins, skins);
        if (HasFailure()) return;
    }
    EXPECT_EQ(stored("DailyRewardClaimCount", 0), 16);
    EXPECT_TRUE(skins.contains("2") && skins.contains("7") && skins.contains("22"));
}
}  // namespace
