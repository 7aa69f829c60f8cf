/*
 * Checks the store of gold that fills while the player is away and is emptied by a claim. The
 * amount depends on the clock, the stored begin time of the period and the remote values for total
 * and count. A test sets the begin time, places the prefab, lets a frame compute amount and texts,
 * and then claims. A small amount is just paid; a large one is paid as well and then offered
 * tripled for a video.
 */
#include "game/rewards/TimeGold.h"

#include <gtest/gtest.h>

#include "game/remote/RemoteConfig.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/rewards/RewardsFixture.h"

namespace {
class TimeGoldTest : public RewardsFixture {
protected:
    // A store whose period began `elapsed` seconds ago (the clock stands still from here on).
    TimeGold* storeStartedAgo(double elapsed) {
        // The begin time is taken from the clock, so the clock is moved back for the write and
        // then returned to the morning.
        Util::setUniversalClock(MORNING - elapsed);
        PrefManager::setTimeGoldBeginTime();
        Util::setUniversalClock(MORNING);
        return place();
    }
    TimeGold* place() {
        TimeGold* gold = SceneLoader::instantiate("Prefabs/Rewards/TimeGold")->getComponent<TimeGold>();
        frame();
        return gold;
    }
};

TEST_F(TimeGoldTest, TheStoreFillsInTenSecondStepsUpToItsCapAndCountsDown) {
    struct Case {
        double elapsed;
        int coins;
        bool claimable;
        const char* time;
        const char* value;
    } cases[] = {
        {9.9, 0, false, "01:59:51", "0"},        {10, 3, true, "01:59:50", "3"},
        {3590, 998, true, "01:00:10", "998"},    {3600, 1000, true, "01:00:00", "1.0k"},
        {7199, 1998, true, "00:00:01", "1.9k"},  {7200, 2000, true, "Full", "2.0k"},
        {400 * DAY, 2000, true, "Full", "2.0k"},  // a long absence, or a clock set far forward
        {-3 * DAY, 0, false, "02:00:00", "0"},    // a clock set back before the period began
    };
    // Time counts in whole tens of seconds and the share is rounded up: 7199 counts as 7190, and
    // 2000 * 7190 / 7200 = 1997.2 gives 1998. The short text cuts instead of rounding, so 1998
    // reads "1.9k", while the time left rounds up to a full second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        TimeGold* gold = storeStartedAgo(c.elapsed);
        EXPECT_EQ(gold->maxTime, 7200);
        EXPECT_EQ(gold->coinAdd, c.coins);
        EXPECT_EQ(gold->claim->activeSelf(), c.claimable);
        EXPECT_EQ(gold->time->text, c.time);
        EXPECT_EQ(gold->value->text, c.value);
        GameObject::destroy(&gold->gameObject());
    }
}

TEST_F(TimeGoldTest, ANewPlayerFindsTheStoreFull) { EXPECT_EQ(place()->coinAdd, 2000); }

TEST_F(TimeGoldTest, ASmallAmountIsPaidAtOnceAndTheClockSetBackPaysNothingTwice) {
    TimeGold* gold = storeStartedAgo(3590);
    gold->onClaim();
    EXPECT_EQ(PrefManager::getCoin(), 998);
    EXPECT_FALSE(presenter->IsDialogShowing());
    EXPECT_DOUBLE_EQ(PrefManager::getTimeGoldBeginTime(), MORNING);
    frame();
    EXPECT_EQ(gold->coinAdd, 0);

    Util::setUniversalClock(MORNING - DAY);
    frame();
    // This claim must not restart the period. With a begin time a day back, the store would be
    // full again at MORNING + 5 and pay another 2000.
    gold->onClaim();
    EXPECT_EQ(PrefManager::getCoin(), 998);
    Util::setUniversalClock(MORNING + 5);  // not one step yet
    frame();
    gold->onClaim();
    EXPECT_EQ(PrefManager::getCoin(), 998);
}

TEST_F(TimeGoldTest, ALargeAmountIsPaidAndOfferedTripledForAVideo) {
    struct Case {
        const char* how;
        int coins;
    } cases[] = {{"video", 6000}, {"plain claim", 2000}, {"back key", 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        PrefManager::setCoin(0);
        TimeGold* gold = storeStartedAgo(2 * DAY);
        gold->onClaim();
        // Paid with the claim: leaving the offer in any way loses nothing.
        EXPECT_EQ(PrefManager::getCoin(), 2000);
        auto* offer = current<DialogLotteryTripple>();
        ASSERT_NE(offer, nullptr);
        frame();
        EXPECT_EQ(offer->coinTxt->text, "2000");
        EXPECT_EQ(offer->videoBtn->VideoFrom, "timeGoldTripple");
        // Wrapped in a string so that the text is compared and not the pointers.
        if (c.how == std::string("video")) {
            watchVideo("lotteryTripple");  // another screen's code pays nothing here
            // The claim has paid 2000 already, so the video adds twice that and the balance ends
            // at 6000.
            watchVideo("timeGoldTripple");
        } else if (c.how == std::string("plain claim")) {
            EXPECT_TRUE(click(*offer, "panel/btn_claim"));
        } else {
            pressBack();
        }
        realTime(1);
        EXPECT_EQ(PrefManager::getCoin(), c.coins);
        EXPECT_FALSE(presenter->IsDialogShowing());
        GameObject::destroy(&gold->gameObject());
    }
}

TEST_F(TimeGoldTest, ThePeriodAndTheRateFollowTheRemoteValues) {
    RemoteConfig config;
    config.timeGold_total = 12000;
    config.timeGold_count = 6;
    RemoteConfig::setInstance(config);
    // Six periods a day last 86400 / 6 = 14400 seconds and hold 12000 / 6 = 2000 coins. After 3600
    // seconds a quarter is there, 500, and three hours remain.
    TimeGold* gold = storeStartedAgo(3600);
    EXPECT_EQ(gold->maxTime, 14400);
    EXPECT_EQ(gold->coinAdd, 500);
    EXPECT_EQ(gold->time->text, "03:00:00");
}
}  // namespace
