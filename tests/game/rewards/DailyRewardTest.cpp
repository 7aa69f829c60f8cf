/*
 * Checks which day of the reward calendar can be claimed, what a claim pays and what the dialog
 * then shows. The state behind it is two stored values, the number of days claimed and the day
 * number of the last claim: a test writes them, opens the dialog, claims by button, direct call or
 * finished video, and reads the store back. The clock stands still at the fixture's morning, so
 * days counted from today are exact. Dialogs close over real time, so some has to pass before the
 * next one is looked at.
 */
#include <gtest/gtest.h>

#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/rewards/DailyCalendar.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/rewards/RewardsFixture.h"
#include "platform/render/Sprite.h"

namespace {
class DailyRewardTest : public RewardsFixture {
protected:
    static int today() { return Util::GetCurrentTimeInDays(); }
    static void stored(int count, int last) {
        PrefManager::setDailyRewardClaimCount(count);
        PrefManager::setLastDailyRewardClaim(last);
    }
    DialogDailyReward* openCalendar() { return open<DialogDailyReward>(DialogType::dailyReward); }
    // Tiles come back in child order, so index i is day i + 1: with 7 days claimed, tile 6 is the
    // last claimed day and tile 7 the one to claim. The pointers belong to one opening of the
    // dialog and have to be collected again after the next.
    std::vector<DailyRewardItem*> tiles(DialogDailyReward& dialog) {
        std::vector<DailyRewardItem*> found;
        for (std::size_t i = 0; i < dialog.group->childCount(); ++i)
            found.push_back(dialog.group->child(i)->getComponent<DailyRewardItem>());
        return found;
    }
};

TEST_F(DailyRewardTest, ADayCanBeClaimedOnlyOnALaterCalendarDayThanTheLastClaim) {
    struct Case {
        const char* what;
        int count;
        int lastFromToday;  // the last claim's day, relative to today; 1000 stands for never
        bool claimable;
        bool opensByItself;
    } cases[] = {
        {"first start", 0, 1000, true, true},
        {"claimed today", 1, 0, false, false},
        {"claimed yesterday", 1, -1, true, false},
        {"a week missed", 5, -7, true, false},
        {"clock set back before the last claim", 3, 5, false, false},
        {"all sixteen claimed", 16, -3, false, false},
        {"a count past the table", 40, -3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 1000 becomes a stored 0, which stands for no claim yet; added to today it would be a
        // last claim lying in the future, like the row with the clock set back.
        stored(c.count, c.lastFromToday == 1000 ? 0 : today() + c.lastFromToday);
        EXPECT_EQ(DailyCalendar::canClaimToday(), c.claimable);
        // Being claimable is not enough to open the calendar unasked: the rows for yesterday and
        // for a week missed are claimable too, yet the first start alone expects it.
        EXPECT_EQ(DialogDailyReward::isShouldShow(), c.opensByItself);
    }
}

TEST_F(DailyRewardTest, TheCalendarShowsClaimedTodayAndLaterDaysAndClaimsTheNextDayOnce) {
    stored(7, today() - 1);
    DialogDailyReward* dialog = openCalendar();
    ASSERT_NE(dialog, nullptr);
    auto days = tiles(*dialog);
    ASSERT_EQ(days.size(), 16u);
    EXPECT_EQ(days[6]->bg->sprite, days[6]->hasClaimed);
    EXPECT_FLOAT_EQ(days[6]->day->color.a, DailyRewardItem::CLAIMED_OPACITY);
    EXPECT_EQ(days[7]->bg->sprite, days[7]->canClaim);
    EXPECT_EQ(days[7]->day->text, "Day 8");
    EXPECT_EQ(days[7]->valueObj->getComponent<Text>()->text, "3000");
    EXPECT_EQ(days[8]->bg->sprite, days[8]->futureClaim);
    EXPECT_EQ(days[8]->valueObj->getComponent<Image>()->sprite, Sprite::load("Man/man7/shortcut"));
    EXPECT_TRUE(shown(*dialog, "panel/btn1"));
    EXPECT_FALSE(shown(*dialog, "panel/btn2"));

    EXPECT_TRUE(click(*dialog, "panel/btn1/claim"));
    // The first press has to use up the day at once, not when the dialog goes: if this call paid
    // as well, the balance would be 6000 or the count 9.
    dialog->onClaim();  // a second press before it closes
    EXPECT_EQ(PrefManager::getCoin(), 3000);
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 8);
    EXPECT_EQ(PrefManager::getLastDailyRewardClaim(), today());
    realTime(DialogDailyReward::CLOSE_DELAY + 0.5);
    EXPECT_FALSE(presenter->IsDialogShowing());

    // Opened again on the same day: the day just claimed shows as claimed and nothing pays.
    dialog = openCalendar();
    days = tiles(*dialog);
    EXPECT_EQ(days[7]->bg->sprite, days[7]->hasClaimed);
    EXPECT_EQ(days[8]->bg->sprite, days[8]->futureClaim);
    EXPECT_FALSE(shown(*dialog, "panel/btn1"));
    EXPECT_EQ(dialog->doneTxt->text, "Come back tomorrow!");
    dialog->onClaim();
    // A finished video is another way to claim, so it too has to refuse a day that is already
    // taken.
    watchVideo("DailyReward");
    EXPECT_EQ(PrefManager::getCoin(), 3000);
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 8);
}

TEST_F(DailyRewardTest, AVideoTriplesCoinsAndHints) {
    stored(2, today() - 1);  // day 3: 2 hints
    const int hints = PrefManager::getHintCount();
    openCalendar();
    watchVideo("DailyReward");
    EXPECT_EQ(PrefManager::getHintCount(), hints + 6);

    passDays(1);
    // Day 3 paid hints and no coins, so the balance is still 0 here and 3 times 20000 gives
    // exactly 60000.
    stored(15, today() - 1);  // day 16: 20000 coins
    realTime(2);
    openCalendar();
    watchVideo("DailyReward");
    EXPECT_EQ(PrefManager::getCoin(), 60000);
    EXPECT_TRUE(DailyCalendar::isComplete());
}

TEST_F(DailyRewardTest, ASkinDayUnlocksItsSkinAndHandsOverToTheNewSkinDialog) {
    stored(4, today() - 1);  // day 5
    DialogDailyReward* dialog = openCalendar();
    EXPECT_FALSE(shown(*dialog, "panel/btn1"));
    EXPECT_TRUE(shown(*dialog, "panel/btn2"));
    // The skin is claimed through btn2 alone; the count staying at 4 shows that the video neither
    // gave the skin nor used up the day.
    watchVideo("DailyReward");  // not a day a video triples
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 4);
    EXPECT_TRUE(click(*dialog, "panel/btn2/claim"));
    EXPECT_EQ(PrefManager::getUnlockedMan(), (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 5);
    realTime(1);
    ASSERT_TRUE(presenter->current);
    EXPECT_EQ(presenter->current->dialogType, DialogType::manUnlock);
    EXPECT_EQ(presenter->current->from, "s");
    EXPECT_EQ(*DialogManUnlock::unlockManID, "2");
    auto* notice = dynamic_cast<DialogManUnlock*>(presenter->current.get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->man->findChild("head")->getComponent<Image>()->sprite->path(), "Man/man2/head")
        << "the notice shows the skin the day gave";
    EXPECT_FALSE(presenter->IsDialogShowing(DialogType::dailyReward));
}

TEST_F(DailyRewardTest, SkinDaysGiveTheCatalogueDailySkinsAfterTheRunPromotedSkinTookAPlace) {
    // The run promotes "7": it swaps ids with the promoted entry, whose id ("12") is a daily skin now.
    ManStyleManager::instance().changePromoteMan("7");
    std::vector<std::string> skins;
    // Read after the swap, the calendar must name "12" and no longer "7", whose picture the tile
    // of day 9 shows when nothing was promoted.
    for (int day = 0; day < DailyCalendar::DAYS; ++day)
        if (DailyCalendar::day(day).type == DailyCalendar::MAN) skins.push_back(DailyCalendar::day(day).skin);
    EXPECT_EQ(skins, (std::vector<std::string>{"2", "12", "22"}));
}

TEST_F(DailyRewardTest, TheCompleteCalendarShowsAllDaysClaimedAndNothingToClaim) {
    // The last claim lies 30 days back, so it is the full count of 16 that blocks a claim here,
    // not the calendar day.
    stored(16, today() - 30);
    DialogDailyReward* dialog = openCalendar();
    for (DailyRewardItem* day : tiles(*dialog)) EXPECT_EQ(day->bg->sprite, day->hasClaimed) << day->index;
    EXPECT_FALSE(shown(*dialog, "panel/btn1"));
    EXPECT_FALSE(shown(*dialog, "panel/btn2"));
    EXPECT_EQ(dialog->doneTxt->text, "All 16 days claimed!");
    dialog->onClaim();
    EXPECT_EQ(PrefManager::getDailyRewardClaimCount(), 16);
    EXPECT_EQ(PrefManager::getCoin(), 0);
}
}  // namespace
