/*
 * Checks the lottery wheel from the choice of a segment to the payment of its prize. A spin fixes
 * its prize at the start and stores it as owed, turns the wheel over real time, then pays once and
 * clears the entry; the back key, the destruction of the wheel or the next opening settles a spin
 * that did not run to its end. The stored spin count selects scripted results for the first two
 * spins and the chance table afterwards. Tests that rig the table therefore have to move the count
 * on first.
 */
#include <gtest/gtest.h>

#include "game/characters/DialogManUnlock.h"
#include "game/remote/RemoteConfig.h"
#include "game/rewards/DailyCalendar.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/rewards/DialogLottery.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/rewards/LotteryPrize.h"
#include "game/rewards/RewardsFixture.h"

namespace {
class LotteryTest : public RewardsFixture {
protected:
    DialogLottery* openWheel(const std::string& from = "") {
        return open<DialogLottery>(DialogType::lottery, from);
    }
    // A spin turned to its end.
    void spin(DialogLottery& wheel) {
        wheel.onSpin();
        realTime(DialogLottery::SPIN_SECONDS + 0.2);
    }
    // Every roll lands on the skin segment.
    static void rigForSkinSegment(DialogLottery& wheel) { wheel.chance = {0, 0, 0, 0, 0, 0, 0, 100}; }
    // Without this the first two spins would take their scripted segments and ignore a rigged
    // chance table.
    void scriptedSpinsDone() { PrefManager::setLotteryCount(DialogLottery::MAX_SPIN_COUNT); }
};

TEST_F(LotteryTest, RollsPickSegmentsByCumulativeChanceAndTheWheelRestsOnTheirMiddle) {
    DialogLottery wheel;
    // A roll lands on the first segment whose cumulative bound lies above it: 9 still belongs to
    // segment 0, 10 opens segment 1, and 34 and 35 lie on either side of the bound between 2 and
    // 3.
    const std::pair<int, int> rolls[] = {{0, 0},  {9, 0},  {10, 1}, {34, 2},
                                         {35, 3}, {72, 5}, {88, 7}, {99, 7}};
    for (auto [roll, segment] : rolls) EXPECT_EQ(wheel.targetFor(roll), segment) << roll;
    EXPECT_EQ(DialogLottery::scriptedTarget(0), 4);
    EXPECT_EQ(DialogLottery::scriptedTarget(1), 6);
    EXPECT_EQ(DialogLottery::scriptedTarget(2), -1);
    // Five full turns backwards are -1800 degrees, half a segment is another -22.5, and each
    // further segment adds -45. Segment 7 thus rests at -1800 - 22.5 - 315 = -2137.5.
    EXPECT_FLOAT_EQ(DialogLottery::angleFor(7), -2137.5f);
    EXPECT_FLOAT_EQ(DialogLottery::angleFor(0), -1822.5f);
}

TEST_F(LotteryTest, TheFirstTwoSpinsAreScriptedAndOnlyTheSecondIsOfferedTripled) {
    DialogLottery* wheel = openWheel();
    EXPECT_TRUE(shown(*wheel, "panel/btn_spin"));
    wheel->onSpin();
    realTime(DialogLottery::SPIN_SECONDS / 2);
    EXPECT_EQ(PrefManager::getCoin(), 0);  // nothing before the wheel stops
    realTime(DialogLottery::SPIN_SECONDS / 2 + 0.2);
    EXPECT_FLOAT_EQ(wheel->lottery->transform().localRotation(), DialogLottery::angleFor(4));
    EXPECT_EQ(PrefManager::getCoin(), 700);
    EXPECT_EQ(PrefManager::getLotteryCount(), 1);
    EXPECT_TRUE(PrefManager::isLotteryUsed());
    EXPECT_TRUE(shown(*wheel, "panel/btn_later"));
    EXPECT_EQ(current<DialogLotteryTripple>(), nullptr);

    spin(*wheel);                             // a second spin in the same opening, as a video spin would give
    EXPECT_EQ(PrefManager::getCoin(), 1700);  // paid with the prize, before the offer
    auto* offer = current<DialogLotteryTripple>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->coins, 1000);
    EXPECT_EQ(offer->videoFrom, "lotteryTripple");
    EXPECT_FALSE(shown(*wheel, "panel/btn_later"));
    watchVideo("lotteryTripple");
    realTime(1);
    // The 1000 coins were already paid when the wheel stopped, so the video adds just the missing
    // two shares: 1700 + 2000 = 3700.
    EXPECT_EQ(PrefManager::getCoin(), 3700);
    EXPECT_TRUE(shown(*wheel, "panel/btn_later"));
    EXPECT_EQ(PrefManager::getLotteryCount(), 2);
}

TEST_F(LotteryTest, TheSkinSegmentOffersTheFirstLotterySkinNotOwnedThenCoins) {
    scriptedSpinsDone();
    // With "28" owned the wheel moves on to "24". Once "29" is owned too, further down, no lottery
    // skin is left and the segment turns into 1200 coins.
    PrefManager::unlockMan("28");
    DialogLottery* wheel = openWheel();
    EXPECT_EQ(wheel->values[7], "24");
    EXPECT_EQ(wheel->skin->sprite, Sprite::load("Man/man24/shortcut"));
    rigForSkinSegment(*wheel);
    spin(*wheel);
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "28", "24"}));
    EXPECT_EQ(presenter->current->dialogType, DialogType::manUnlock);
    EXPECT_EQ(*DialogManUnlock::unlockManID, "24");
    EXPECT_EQ(wheel->values[7], "24");  // until the next spin or opening

    PrefManager::unlockMan("29");
    // Two closes are needed, one for the skin notice on top and one for the wheel beneath it.
    presenter->CloseCurrentDialog();
    presenter->CloseCurrentDialog();
    realTime(1);
    wheel = openWheel();
    EXPECT_EQ(wheel->types[7], DialogLottery::COIN_ADD);
    EXPECT_EQ(wheel->values[7], "1200");
    EXPECT_FALSE(wheel->skinObj->activeSelf());
    EXPECT_TRUE(wheel->replaceObj->activeSelf());
    rigForSkinSegment(*wheel);
    spin(*wheel);
    EXPECT_EQ(PrefManager::getCoin(), 1200);
    ASSERT_NE(current<DialogLotteryTripple>(), nullptr);
    EXPECT_EQ(current<DialogLotteryTripple>()->coins, 1200);
}

TEST_F(LotteryTest, AChosenPrizeIsNeverLostToTheBackKeyOrTheDialogGoing) {
    scriptedSpinsDone();
    const int hints = PrefManager::getHintCount();
    DialogLottery* wheel = openWheel();
    // The first two bounds are 0, which no roll is below, and the third is 100, which each roll
    // from 0 to 99 is below, so segment 2 is certain.
    wheel->chance = {0, 0, 100, 100, 100, 100, 100, 100};  // 1 hint
    wheel->onSpin();
    realTime(1);
    pressBack();  // stops the wheel on the prize and pays it now
    EXPECT_EQ(PrefManager::getHintCount(), hints + 1);
    EXPECT_FLOAT_EQ(wheel->lottery->transform().localRotation(), DialogLottery::angleFor(2));
    EXPECT_TRUE(presenter->IsDialogShowing(DialogType::lottery));
    pressBack();  // at rest, the back key closes it
    realTime(1);
    EXPECT_FALSE(presenter->IsDialogShowing());

    wheel = openWheel();
    wheel->chance = {0, 0, 100, 100, 100, 100, 100, 100};
    wheel->onSpin();
    realTime(1);
    GameObject::destroy(&wheel->gameObject());  // the scene goes mid-turn
    // The frame lets the destruction take effect; the second hint shows that the wheel pays a
    // pending prize as it goes.
    frame();
    EXPECT_EQ(PrefManager::getHintCount(), hints + 2);
}

TEST_F(LotteryTest, TheSpinsPrizeIsOwedFromItsStartAndPaidOnceWhenTheWheelStops) {
    DialogLottery* wheel = openWheel();
    wheel->onSpin();
    realTime(1);
    // The text holds segment, prize type and value: segment 4, type 0 for coins, 700 of them. It
    // is written when the spin starts, together with the used mark and the spin count, while the
    // balance is still 0.
    EXPECT_EQ(store().getString("LotteryOwedPrize"), "4:0:700");
    EXPECT_TRUE(PrefManager::isLotteryUsed());
    EXPECT_EQ(PrefManager::getLotteryCount(), 1);
    EXPECT_EQ(PrefManager::getCoin(), 0);
    realTime(DialogLottery::SPIN_SECONDS);
    EXPECT_EQ(PrefManager::getCoin(), 700);
    EXPECT_FALSE(store().hasKey("LotteryOwedPrize"));
    EXPECT_FALSE(LotteryPrize::payOwed());
    presenter->CloseCurrentDialog();
    realTime(1);
    openWheel();
    EXPECT_EQ(PrefManager::getCoin(), 700);
}

TEST_F(LotteryTest, APrizeOwedFromAnUnfinishedSpinIsPaidOnceByTheNextOpening) {
    // Stores a debt without any spin, which is what a game ended in mid-turn leaves behind.
    LotteryPrize{7, LotteryPrize::MAN, "24"}.owe();
    // The result is not kept: paying the owed skin puts its notice on top, so the current dialog
    // is not the wheel and the cast gives null.
    openWheel();
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "24"}));
    ASSERT_EQ(presenter->current->dialogType, DialogType::manUnlock);
    EXPECT_EQ(*DialogManUnlock::unlockManID, "24");
    presenter->CloseCurrentDialog();
    presenter->CloseCurrentDialog();
    realTime(1);
    openWheel();
    EXPECT_EQ(presenter->current->dialogType, DialogType::lottery);
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "24"}));
}

TEST_F(LotteryTest, AnOwedPrizeReadsBackAndStoredTextThatIsNoPrizeIsDropped) {
    for (const LotteryPrize& prize :
         {LotteryPrize{4, LotteryPrize::COIN_ADD, "700"}, LotteryPrize{5, LotteryPrize::HINT_ADD, "3"},
          LotteryPrize{7, LotteryPrize::MAN, "29"}}) {
        const auto back = LotteryPrize::parse(prize.text());
        ASSERT_TRUE(back) << prize.text();
        EXPECT_EQ(back->text(), prize.text());
    }
    // Among the refused texts are a missing or empty value, segments outside 0 to 7, the unknown
    // type 3, and amounts that are negative, zero or not plain digits. Reading one also removes
    // the entry, so it is not met again at the next opening.
    for (const char* damaged : {"", "4:0", "8:0:700", "-1:0:700", "4:3:700", "4:0:-700", "4:0:7e2", "4:1:0",
                                "7:2:40", "7:2:", "x:0:700"}) {
        store().setString("LotteryOwedPrize", damaged);
        EXPECT_FALSE(LotteryPrize::owed()) << damaged;
        EXPECT_FALSE(store().hasKey("LotteryOwedPrize")) << damaged;
    }
    store().setInt("LotteryOwedPrize", 700);  // not even a text
    EXPECT_FALSE(LotteryPrize::payOwed());
    EXPECT_EQ(PrefManager::getCoin(), 0);
}

TEST_F(LotteryTest, AfterTheFirstUseASpinNeedsAVideoUnlessTheDailyRewardOpenedTheWheel) {
    PrefManager::setLotteryUsed();
    DialogLottery* wheel = openWheel();
    EXPECT_FALSE(shown(*wheel, "panel/btn_spin"));
    EXPECT_TRUE(shown(*wheel, "panel/btn_spin_video"));
    watchVideo("Spin");
    realTime(DialogLottery::SPIN_SECONDS + 0.2);
    // The used mark and the spin count are separate: the count is still 0, so this spin takes the
    // first scripted segment and pays 700.
    EXPECT_EQ(PrefManager::getCoin(), 700);
    presenter->CloseCurrentDialog();
    realTime(1);

    RemoteConfig config;
    // In mode 0 the result dialog already asks for a video before it opens a used lottery, and
    // here the wheel offers its plain spin button.
    config.freePrize_status = 0;
    RemoteConfig::setInstance(config);
    EXPECT_TRUE(shown(*openWheel(), "panel/btn_spin"));
}

TEST_F(LotteryTest, ALotteryDayIsRecordedWithItsSpinAndLeftToClaimWithout) {
    PrefManager::setDailyRewardClaimCount(3);  // day 4: a spin
    PrefManager::setLastDailyRewardClaim(Util::GetCurrentTimeInDays() - 1);
    DialogLottery* wheel = openWheel(DialogLottery::FROM_DAILY_REWARD);
    // Opening the wheel must not use up day 4, or leaving without a spin would lose the reward;
    // the count moves from 3 to 4 with the spin below.
    pressBack();  // leaves without spinning
    realTime(1);
    EXPECT_FALSE(presenter->IsDialogShowing());
    EXPECT_TRUE(DailyCalendar::canClaimToday());

    open<DialogDailyReward>(DialogType::dailyReward)->onClaim();
    realTime(1);
    wheel = current<DialogLottery>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->from, DialogLottery::FROM_DAILY_REWARD);
    spin(*wheel);
    EXPECT_EQ(PrefManager::getCoin(), 700);
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 4);
    EXPECT_FALSE(DailyCalendar::canClaimToday());
}
}  // namespace
