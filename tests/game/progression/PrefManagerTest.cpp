/*
 * Checks how player progress and settings are kept in the key-value store, and the clock functions
 * that the dated entries depend on. Most tests write through PrefManager and read the raw key from
 * the store, or the other way round, so a renamed key or a changed stored form fails even when
 * setter and getter still agree with each other. Tests that depend on time first replace the clock
 * in Util with one that reads a field of the fixture. The last test leaves the fixture's store
 * behind, lets a writer be killed over files of its own and compares what is left with the steps
 * the writer had reported.
 */
#include "game/progression/PrefManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

#include "game/Util.h"
#include "game/progression/StoreFixture.h"
#include "platform/log/Log.h"
#include "support/KilledWriter.h"

namespace {
constexpr double DAY = 86400;

class PrefManagerTest : public StoreFixture {
protected:
    // The clock reads the field at each call, so after one setClock a test moves time simply by
    // changing now.
    void setClock(double localSeconds) {
        Util::setClock([this] { return now; });
        now = localSeconds;
    }
    double now = 0;
};

TEST_F(PrefManagerTest, AFreshStoreGivesTheDefaults) {
    EXPECT_EQ(PrefManager::getCoin(), 0);
    // Hints start at 3 and not at zero, so the getter has to tell a missing key from a stored 0.
    EXPECT_EQ(PrefManager::getHintCount(), 3);
    EXPECT_EQ(PrefManager::getLevelPassed(), 0);
    EXPECT_EQ(PrefManager::getManStyle(), "0");
    // Skin "0" is owned without any unlock. It must match the default style two lines up, or a new
    // player would wear a skin missing from the list.
    EXPECT_EQ(PrefManager::getUnlockedMan(), std::vector<std::string>{"0"});
    EXPECT_TRUE(PrefManager::isBgMusiceEnable());
    EXPECT_TRUE(PrefManager::isSoundEnable());
    EXPECT_EQ(PrefManager::getLocalizetion(), "");
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(PrefManager::getUnlockLevel(s), 0);
        for (int l = 0; l < 20; ++l) EXPECT_EQ(PrefManager::getStar(s, l), 0);
    }
    EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), 0);
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 0);
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 0);
    EXPECT_FALSE(PrefManager::isHintDesShowed());
    EXPECT_FALSE(PrefManager::isLotteryUsed());
    EXPECT_FALSE(PrefManager::isWinHandShowed());
    EXPECT_FALSE(PrefManager::isPromoteManUnlocked());
    EXPECT_EQ(PrefManager::getLotteryCount(), 0);
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 0);
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 0);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 0);
    EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), 0);
}

// Each setter writes the documented key in the documented form, and its getter reads it back.
TEST_F(PrefManagerTest, SettersWriteTheirKeysAndGettersReadThemBack) {
    // The comparison sits inside readBack, so getters returning int and bool fit in the same
    // table; stored is the raw integer under the key, with false as 0 and true as 1.
    struct Case {
        const char* key;
        std::function<void()> set;
        int stored;
        std::function<bool()> readBack;
    };
    // The values differ from the defaults, so a setter that does nothing is caught: the sound
    // switches go to false and HintCount to 0. Coins of -40 must come back unclamped. In star keys
    // the section comes before the level, so levelStar_3_0 is level 0 of section 3.
    const std::vector<Case> cases = {
        {"coin", [] { PrefManager::setCoin(-40); }, -40, [] { return PrefManager::getCoin() == -40; }},
        {"HintCount", [] { PrefManager::setHintCount(0); }, 0,
         [] { return PrefManager::getHintCount() == 0; }},
        {"LevelPassed", [] { PrefManager::setLevelPassed(12); }, 12,
         [] { return PrefManager::getLevelPassed() == 12; }},
        {"levelStar_0_12", [] { PrefManager::setStar(0, 12, 3); }, 3,
         [] { return PrefManager::getStar(0, 12) == 3; }},
        {"levelStar_3_0", [] { PrefManager::setStar(3, 0, 1); }, 1,
         [] { return PrefManager::getStar(3, 0) == 1; }},
        {"unlockLevel_2", [] { PrefManager::setUnlockLevel(2, 5); }, 5,
         [] { return PrefManager::getUnlockLevel(2) == 5; }},
        {"BgMusiceEnable", [] { PrefManager::setBgMusiceEnable(false); }, 0,
         [] { return !PrefManager::isBgMusiceEnable(); }},
        {"SoundEnable", [] { PrefManager::setSoundEnable(false); }, 0,
         [] { return !PrefManager::isSoundEnable(); }},
        {"LastDailyRewardClaim", [] { PrefManager::setLastDailyRewardClaim(20444); }, 20444,
         [] { return PrefManager::getLastDailyRewardClaim() == 20444; }},
        {"DailyRewardClaimCount", [] { PrefManager::setDailyRewardClaimCount(16); }, 16,
         [] { return PrefManager::getDailyRewardClaimCount() == 16; }},
        {"VideoWatchedCount", [] { PrefManager::setVideoWatchedCount(9); }, 9,
         [] { return PrefManager::getVideoWatchedCount() == 9; }},
        {"HintDesShowed", [] { PrefManager::setHintDesShowed(); }, 1,
         [] { return PrefManager::isHintDesShowed(); }},
        {"LotteryUsed", [] { PrefManager::setLotteryUsed(); }, 1,
         [] { return PrefManager::isLotteryUsed(); }},
        {"WinHandShowed", [] { PrefManager::setWinHandShowed(); }, 1,
         [] { return PrefManager::isWinHandShowed(); }},
        {"LotteryCount", [] { PrefManager::setLotteryCount(2); }, 2,
         [] { return PrefManager::getLotteryCount() == 2; }},
        {"ManPromoteShowCount", [] { PrefManager::setManPromoteShowCount(4); }, 4,
         [] { return PrefManager::getManPromoteShowCount() == 4; }},
        {"PromoteManUnlocked", [] { PrefManager::setPromoteManUnlocked(); }, 1,
         [] { return PrefManager::isPromoteManUnlocked(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.set();
        // The INT_MIN fallback separates a missing key from a stored 0, which several rows expect.
        EXPECT_EQ(store().getInt(c.key, INT_MIN), c.stored);
        EXPECT_TRUE(c.readBack());
    }
    // These two are stored as strings and so do not fit the integer table.
    PrefManager::setManStyle("12");
    PrefManager::setLocalization("ChineseTraditional");
    EXPECT_EQ(store().getString("manStyle"), "12");
    EXPECT_EQ(store().getString("Localization_lan"), "ChineseTraditional");
    EXPECT_EQ(PrefManager::getManStyle(), "12");
    EXPECT_EQ(PrefManager::getLocalizetion(), "ChineseTraditional");

    // Any non-zero integer is true.
    store().setInt("SoundEnable", -3);
    store().setInt("LotteryUsed", 7);
    EXPECT_TRUE(PrefManager::isSoundEnable());
    EXPECT_TRUE(PrefManager::isLotteryUsed());
}

TEST_F(PrefManagerTest, UnlockingASkinTwiceStoresItAndReportsItOnce) {
    // Has to exist before the first unlock, since the report is counted from what it captures.
    LogCapture log;
    PrefManager::unlockMan("7");
    PrefManager::unlockMan("7");
    // The first unlock writes the whole list, including the "0" that until then was only a
    // default, joined by dots.
    EXPECT_EQ(store().getString("unlockedMans"), "0.7");
    EXPECT_EQ(log.count("skin_7_count 1 0"), 1);

    PrefManager::unlockMan("12");
    // "0" is already in the list, so this call neither appends nor reports anything.
    PrefManager::unlockMan("0");
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "7", "12"}));
    EXPECT_EQ(log.count("skin_0_count"), 0);
}

// Three dots give four pieces, so "0..5." reads as "0", an empty piece, "5" and another empty
// piece.
TEST_F(PrefManagerTest, UnlockedSkinsSplitAtEveryDotKeepingEmptyPieces) {
    store().setString("unlockedMans", "0..5.");
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "", "5", ""}));
    // Exact comparison: " 5" and "5 " are other identifiers.
    PrefManager::unlockMan("5");
    // The "5" is found as the third piece, so the text is left exactly as it was, empty pieces
    // included.
    EXPECT_EQ(store().getString("unlockedMans"), "0..5.");
    PrefManager::unlockMan("A");
    PrefManager::unlockMan("a");
    // Unlocking appends a dot and the identifier to the text as it stands: "0..5." becomes
    // "0..5..A" and then "0..5..A.a". Both letters are added because the comparison respects case.
    EXPECT_EQ(store().getString("unlockedMans"), "0..5..A.a");
}

TEST_F(PrefManagerTest, ThePromotionStartIsWrittenByTheFirstStartUpOnly) {
    setClock(1766400000.75);
    PrefManager::setManPromoteBeginTime();
    now += 3 * DAY;
    PrefManager::setManPromoteBeginTime();
    // The first start is kept three days later, and as whole seconds: the .75 is cut off, not
    // rounded up.
    EXPECT_EQ(PrefManager::getManPromoteBeginTime(), 1766400000);
}

TEST_F(PrefManagerTest, CollectStarCountsBelongToTheirDay) {
    const int day = 20444;
    // One millisecond before midnight still belongs to day 20444; rounding the day number instead
    // of truncating it would already give 20445.
    setClock(day * DAY + DAY - 0.001);
    PrefManager::setCollectStarShowCount(2);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 2);
    EXPECT_EQ(store().getInt("CollectStarShowCount_20444"), 2);

    now = (day + 1) * DAY;  // local midnight
    // The day number is part of the key, so nothing has to be reset at midnight: the new day's key
    // does not exist yet and reads as 0.
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 0);
    PrefManager::setCollectStarShowCount(1);
    // The old day's key stays.
    EXPECT_EQ(store().getInt("CollectStarShowCount_20444"), 2);
    EXPECT_EQ(store().getInt("CollectStarShowCount_20445"), 1);
}

TEST_F(PrefManagerTest, TimedGoldStartRoundTripsItsFractionAndReadsJunkAsZero) {
    // 0.125 is exact in binary but the second value is not, so the stored text needs enough digits
    // to give back the same double. The comparison below allows no tolerance.
    for (double t : {1766400000.125, 1766400000.1 + 1e-6, 0.0}) {
        setClock(t);
        PrefManager::setTimeGoldBeginTime();
        EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), t);
    }
    // The whole text has to be a number: "12abc" gives 0 and not 12. "1e999" is too large for a
    // double and counts as junk as well.
    for (const char* junk : {"", "abc", "12abc", "1e999"}) {
        store().setString("TimeGoldBeginTime", junk);
        EXPECT_EQ(PrefManager::getTimeGoldBeginTime(), 0) << junk;
    }
}

// Truncation and rounding down differ only before zero: -0.5 gives second 0, not -1, and -86401
// seconds give day -1, not -2. Milliseconds are scaled first and cut afterwards, so -0.5 still
// gives -500. They need 64 bits, as present-day values exceed 32.
TEST_F(PrefManagerTest, ClockFunctionsTruncateTowardZero) {
    struct Case {
        double local;
        std::int32_t seconds;
        std::int32_t days;
        std::int64_t millis;
    };
    for (const auto& c :
         {Case{0, 0, 0, 0}, Case{DAY - 0.5, 86399, 0, 86399500}, Case{DAY, 86400, 1, 86400000},
          Case{1766400000.9999, 1766400000, 20444, 1766400000999}, Case{-0.5, 0, 0, -500},
          Case{-DAY - 1, -86401, -1, -86401000}}) {
        SCOPED_TRACE(c.local);
        setClock(c.local);
        EXPECT_EQ(Util::GetCurrentTime(), c.seconds);
        EXPECT_EQ(Util::GetCurrentTimeInDays(), c.days);
        EXPECT_EQ(Util::GetCurrentTimeInMills(), c.millis);
        EXPECT_EQ(Util::GetCurrentTimeInDouble(), c.local);
    }
}

TEST_F(PrefManagerTest, TheDeviceClockCountsLocalTime) {
    // An empty function brings back the device clock in place of a test clock.
    Util::setClock({});
    const std::time_t utc = std::time(nullptr);
    std::tm local{};
    localtime_r(&utc, &local);
    // tm_gmtoff is the offset east of UTC in seconds with daylight saving included, so a zone two
    // hours ahead adds 7200.
    const double expected = static_cast<double>(utc) + static_cast<double>(local.tm_gmtoff);
    // The two clocks are read one after the other and std::time has only whole seconds, hence the
    // margin.
    EXPECT_NEAR(Util::GetCurrentTimeInDouble(), expected, 2.0);
}

// The game process killed at a random moment while it writes: every write that returned is kept,
// and the write under way is there whole or not at all.
TEST_F(PrefManagerTest, EveryWriteSurvivesTheGameBeingKilled) {
    // A fixed seed repeats the same draws from run to run; the moment of the kill still depends on
    // timing.
    std::mt19937 random(5122026);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round has its own file, so stars kept from an earlier round cannot pass for this
        // one's.
        const auto file = dir / ("killed" + std::to_string(round) + ".db");
        KeyValueStore::close();
        const int reported = writeUntilKilled(
            std::uniform_int_distribution(1, 200)(random), [&] { KeyValueStore::open(file); },
            [](int i) {
                // Every step has its own star key, while coins are overwritten and the skin list
                // grows. Step 7 writes 2 stars to level 1 of section 2, then 7 coins, then skin
                // "8". The checks below rely on these formulas and must change with them.
                PrefManager::setStar(i % 5, i / 5, 1 + i % 3);
                PrefManager::setCoin(i);
                PrefManager::unlockMan(std::to_string(i + 1));
            });
        // The checks need at least step 0 to have been reported.
        ASSERT_GE(reported, 0);

        KeyValueStore::open(file);
        for (int i = 0; i <= reported; ++i) ASSERT_EQ(PrefManager::getStar(i % 5, i / 5), 1 + i % 3) << i;
        // The step after the last reported one may have been cut off anywhere. Its star is either
        // missing, which reads as 0, or complete; a written star is at least 1, so the two cannot
        // be confused.
        const int next = reported + 1;
        const int nextStar = PrefManager::getStar(next % 5, next / 5);
        EXPECT_TRUE(nextStar == 0 || nextStar == 1 + next % 3);
        // Coins hold one value for all steps, so it is the last reported step's or the next one's.
        EXPECT_TRUE(PrefManager::getCoin() == reported || PrefManager::getCoin() == next)
            << PrefManager::getCoin();

        const auto skins = PrefManager::getUnlockedMan();
        // The list starts with "0" and step i adds i + 1, so after steps 0 to 10 it has 12
        // entries, or 13 if the interrupted step got as far as its skin.
        ASSERT_GE(skins.size(), static_cast<std::size_t>(reported + 2));
        ASSERT_LE(skins.size(), static_cast<std::size_t>(reported + 3));
        // Entry k must be the number k, which also exposes a lost, repeated or half-written
        // identifier anywhere in the list.
        for (std::size_t k = 0; k < skins.size(); ++k) ASSERT_EQ(skins[k], std::to_string(k)) << k;
        const int after = reported + 2;
        // The writer cannot have got two steps past its last report, so this star must be
        // untouched.
        EXPECT_EQ(PrefManager::getStar(after % 5, after / 5), 0);
    }
}
}  // namespace
