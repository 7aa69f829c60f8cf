/*
 * Exercises the skin screen and the limited-skin offer from the player's side: the order and look
 * of the tiles, buying, wearing, promotion and countdown. Tests write the starting state through
 * PrefManager or straight into the store, open the screen through the DialogController, click real
 * buttons, then compare tile state, stored values and the dialog now on top. State is written
 * before open(), because the screen shows what is stored when it is built. The wall clock is the
 * fixture's own number, while animations and the running countdown move with engine().advance().
 */
#include "game/characters/DialogCharactor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Util.h"
#include "game/ads/AdsControl.h"
#include "game/characters/CharactorItemCoin.h"
#include "game/characters/CharactorItemProgress.h"
#include "game/characters/CharactorItemPromoteTop.h"
#include "game/characters/DialogLimitedSkin.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/hints/HintHelpter.h"
#include "game/progression/PrefManager.h"
#include "game/progression/StoreFixture.h"
#include "game/ui/DialogController.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/time/Time.h"
#include "platform/widgets/Button.h"

namespace {
constexpr int NOW = 1766400000;

class DialogCharactorTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The clock reads the member at each call, so a test moves the wall clock just by
        // assigning now.
        Util::setClock([this] { return now; });
        ads = GameObject::create("HostBridge")->addComponent<AdsControl>();
        presenter =
            SceneLoader::instantiate("Prefabs/Dialogs/DialogController")->getComponent<DialogController>();
    }

    // Shows the screen on top of whatever is open and runs two frames before the tiles are looked
    // at. The result is null if some other dialog became current. Call it again after closing the
    // screen rather than keeping the old pointer.
    DialogCharactor* open() {
        presenter->ShowDialog(DialogType::charactor, DialogShow::OVER_CURRENT);
        auto* screen = dynamic_cast<DialogCharactor*>(presenter->current.get());
        frame();
        frame();
        return screen;
    }
    // Collects the tiles in child order, which is the order on the screen. A child without a tile
    // component would give a null entry, which tile() would then dereference.
    std::vector<CharactorItemBase*> tiles(DialogCharactor* screen) const {
        std::vector<CharactorItemBase*> out;
        for (std::size_t i = 0; i < screen->parent->childCount(); ++i)
            out.push_back(screen->parent->child(i)->getComponent<CharactorItemBase>());
        return out;
    }
    // Gives null for an id that has no tile, and most callers use the result unchecked, so pass
    // only ids from the skin table.
    CharactorItemBase* tile(DialogCharactor* screen, const std::string& id) const {
        for (CharactorItemBase* t : tiles(screen))
            if (t->manID == id) return t;
        return nullptr;
    }
    // The assertion sits in a helper, so a failed click marks the test as failed but returns only
    // from here; the test body goes on.
    void tap(CharactorItemBase* t) { ASSERT_TRUE(t->getComponent<Button>()->click()); }
    // The state a tile shows: "locked", "unlocked" or "inUse".
    static std::string state(const CharactorItemBase* t) {
        // Adding the three flags checks that exactly one marker is active. With both the locked
        // and the unlocked marker on, the sum is 2 and the text becomes "markers shown: 2", which
        // matches no expected state and so explains itself in the failure message.
        const int shown =
            t->lockedObj->activeSelf() + t->unlockedObj->activeSelf() + t->inUseObj->activeSelf();
        if (shown != 1) return "markers shown: " + std::to_string(shown);
        if (t->lockedObj->activeSelf())
            return t->bg->sprite == t->normal ? "locked" : "locked, wrong background";
        // The background is checked along with the marker, so a tile that switched only one of the
        // two does not pass as "inUse".
        if (t->inUseObj->activeSelf()) return t->bg->sprite == t->inUse ? "inUse" : "inUse, wrong background";
        return t->bg->sprite == t->unlocked ? "unlocked" : "unlocked, wrong background";
    }

    double now = NOW;
    AdsControl* ads = nullptr;
    DialogController* presenter = nullptr;
};

TEST_F(DialogCharactorTest, UnlockedSkinsComeFirstEachGroupInDisplayOrder) {
    const std::vector<std::string> order = ManStyleManager::instance().getManOrder();
    // Owning just "0" changes nothing, because "0" already leads the display order.
    EXPECT_EQ(DialogCharactor::tileOrder({"0"}), order);
    // The display order starts 0, 16, 12. With 9 and 16 owned, 9 moves up ahead of 12 but stays
    // behind 16, although the list given here names 9 first; 12 then leads the locked group.
    const auto reordered = DialogCharactor::tileOrder({"0", "9", "16"});
    EXPECT_EQ(std::vector<std::string>(reordered.begin(), reordered.begin() + 4),
              (std::vector<std::string>{"0", "16", "9", "12"}));
    // Regrouping must neither drop nor repeat a skin.
    EXPECT_EQ(reordered.size(), 40u);

    // The store keeps owned skins as one string of ids separated by dots.
    store().setString("unlockedMans", "0.9.16");
    DialogCharactor* screen = open();
    ASSERT_NE(screen, nullptr);
    const auto made = tiles(screen);
    ASSERT_EQ(made.size(), 40u);
    EXPECT_EQ(made[0]->manID, "0");
    EXPECT_EQ(made[1]->manID, "16");
    EXPECT_EQ(made[2]->manID, "9");
    // Each tile is of its skin's kind; the promoted skin sells for coins.
    EXPECT_NE(dynamic_cast<CharactorItemCoin*>(tile(screen, "12")), nullptr);
    EXPECT_NE(dynamic_cast<CharactorItemVideo*>(tile(screen, "38")), nullptr);
    EXPECT_NE(dynamic_cast<CharactorItemLevel*>(tile(screen, "4")), nullptr);
    EXPECT_NE(dynamic_cast<CharactorItemDaily*>(tile(screen, "2")), nullptr);
    EXPECT_NE(dynamic_cast<CharactorItemLottery*>(tile(screen, "28")), nullptr);
    EXPECT_EQ(state(made[0]), "inUse");
    EXPECT_EQ(state(made[1]), "unlocked");
    EXPECT_EQ(state(tile(screen, "12")), "locked");
    EXPECT_EQ(made[0]->manImg->sprite->path(), "Man/man0/shortcut");
    EXPECT_EQ(dynamic_cast<CharactorItemCoin*>(tile(screen, "13"))->priceTxt->text, "2000");
}

TEST_F(DialogCharactorTest, BuyingTakesThePriceOnlyWhenTheBalanceCoversIt) {
    // One coin short of the price, to catch a comparison that is off by one; 2000 further down is
    // the exact price and must be enough.
    PrefManager::setCoin(1999);
    DialogCharactor* screen = open();
    CharactorItemBase* chef = tile(screen, "13");  // 2000 coins
    tap(chef);
    EXPECT_EQ(PrefManager::getCoin(), 1999);
    EXPECT_FALSE(ManStyleManager::isUnlocked("13"));
    EXPECT_EQ(state(chef), "locked");
    ASSERT_TRUE(presenter->IsDialogShowing(DialogType::shop));
    // The refused purchase leads to the shop, and from records the reason for opening it.
    EXPECT_EQ(presenter->current->from, "NoCoins");
    // The shop lies over the skin screen and is closed so that the next tap happens with the skin
    // screen on top again.
    presenter->CloseCurrentDialog();

    PrefManager::setCoin(2000);
    tap(chef);
    EXPECT_EQ(PrefManager::getCoin(), 0);
    EXPECT_TRUE(ManStyleManager::isUnlocked("13"));
    EXPECT_EQ(state(chef), "unlocked");
    EXPECT_EQ(PrefManager::getManStyle(), "0") << "bought, not worn yet";
    ASSERT_TRUE(presenter->IsDialogShowing(DialogType::manUnlock));
    EXPECT_EQ(DialogManUnlock::unlockManID.get(), "13");
    presenter->CloseCurrentDialog();

    // Tapping an unlocked tile wears it; every tile follows.
    tap(chef);
    EXPECT_EQ(PrefManager::getManStyle(), "13");
    EXPECT_EQ(state(chef), "inUse");
    // Wearing one skin must also take the mark off the tile worn before, which was not tapped.
    EXPECT_EQ(state(tile(screen, "0")), "unlocked");
}

TEST_F(DialogCharactorTest, ProgressDailyAndLotteryTilesShowTheirWayAndIgnoreTaps) {
    // 120 passed levels exceed the 100 that skin 9 asks for. The text is capped at "100/100" and
    // the bar at 1, while 7 of 10 videos fill the other bar to 0.7.
    PrefManager::setLevelPassed(120);
    PrefManager::setVideoWatchedCount(7);
    // Of the level skins 4, 3, 10 and 9 only the last stays locked, even though the passed levels
    // already cover its target.
    store().setString("unlockedMans", "0.4.3.10");
    DialogCharactor* screen = open();
    auto* king = dynamic_cast<CharactorItemProgress*>(tile(screen, "9"));
    EXPECT_EQ(king->progressTxt->text, "100/100");
    EXPECT_FLOAT_EQ(king->progressImg->fillAmount(), 1.f);
    auto* penguin = dynamic_cast<CharactorItemProgress*>(tile(screen, "38"));
    EXPECT_EQ(penguin->progressTxt->text, "7/10");
    EXPECT_FLOAT_EQ(penguin->progressImg->fillAmount(), 0.7f);
    // One skin for each way that is not a purchase: video, level, daily and lottery. Skin 9 stays
    // locked on a tap even with its progress full.
    for (const char* id : {"38", "9", "2", "28"}) {
        tap(tile(screen, id));
        EXPECT_FALSE(ManStyleManager::isUnlocked(id)) << id;
        EXPECT_EQ(state(tile(screen, id)), "locked") << id;
    }
    EXPECT_FALSE(presenter->IsDialogShowing(DialogType::manUnlock));

    // Test mode unlocks whatever locked tile is tapped.
    HintHelpter::openEdit = true;
    tap(tile(screen, "28"));
    EXPECT_TRUE(ManStyleManager::isUnlocked("28"));
    EXPECT_EQ(state(tile(screen, "28")), "unlocked");
    EXPECT_TRUE(presenter->IsDialogShowing(DialogType::manUnlock));
}

TEST_F(DialogCharactorTest, ThePromotedSkinBoughtOrWatchedForHidesThePanel) {
    // The promotion has to be running before the screen opens, or the panel would be hidden from
    // the start.
    PrefManager::setManPromoteBeginTime();
    // Exactly the promoted skin's price.
    PrefManager::setCoin(4000);
    DialogCharactor* screen = open();
    ASSERT_TRUE(screen->promoteObj->activeSelf());
    tap(tile(screen, "12"));
    EXPECT_TRUE(ManStyleManager::isUnlocked("12"));
    EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
    EXPECT_FALSE(screen->promoteObj->activeSelf());
    // Two dialogs are open after the purchase: the first call closes the unlock notice, the second
    // the skin screen. The half second that follows lets them go before the screen is opened
    // again.
    presenter->CloseCurrentDialog();
    presenter->CloseCurrentDialog();
    engine().advance(0.5);

    // Ownership is recorded in two places, the list of skins and the flag of the promotion. Both
    // are put back, so that the second half starts with the skin on offer again.
    store().setString("unlockedMans", "0");
    store().setInt("PromoteManUnlocked", 0);
    screen = open();
    ASSERT_TRUE(screen->promoteObj->activeSelf());
    EXPECT_EQ(screen->promoteMan->findChild("head")->getComponent<Image>()->sprite->path(), "Man/man12/head");
    // Plays the part of a finished video. The callback takes no argument, so videoFrom must name
    // the requester before it is called.
    ads->videoFrom = DialogCharactor::VIDEO_CODE;
    ads->callback();
    EXPECT_FALSE(screen->promoteObj->activeSelf());
    EXPECT_TRUE(ManStyleManager::isUnlocked("12"));
    EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
    EXPECT_EQ(state(tile(screen, "12")), "unlocked");
    EXPECT_EQ(DialogManUnlock::unlockManID.get(), "12");
}

TEST_F(DialogCharactorTest, TheLimitedSkinOfferSparklesWhileTheGameClockStandsStill) {
    presenter->ShowDialog(DialogType::limitedSkin, DialogShow::OVER_CURRENT);
    auto* offer = dynamic_cast<DialogLimitedSkin*>(presenter->current.get());
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->partical);
    // The open offer stops game time, so stars driven by scaled time would freeze here.
    EXPECT_EQ(Time::timeScale(), 0);
    const auto scales = [&] {
        std::vector<float> out;
        for (std::size_t i = 0; i < offer->partical->childCount(); ++i)
            out.push_back(offer->partical->child(i)->transform().localScale().x);
        return out;
    };
    std::vector<std::vector<float>> seen;
    for (int step = 0; step < 8; ++step) {
        // Eight steps of 0.2 cover 1.6 seconds; at each of them at least one star must be larger
        // than half size, so the sparkle never goes dark as a whole.
        engine().advance(0.2);
        seen.push_back(scales());
        EXPECT_TRUE(std::ranges::any_of(seen.back(), [](float s) { return s > 0.5f; }))
            << "a star shines at every moment";
    }
    EXPECT_GE(seen.front().size(), 4u);
    EXPECT_NE(seen[0], seen[1]) << "the stars twinkle";
}

TEST_F(DialogCharactorTest, TheCountdownShowsHoursMinutesAndSeconds) {
    // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds.
    EXPECT_EQ(CharactorItemPromoteTop::formatTime(3725), "01:02:05");
    // Hours do not roll over into days: the promotion's full 259200 seconds read as 72 hours.
    EXPECT_EQ(CharactorItemPromoteTop::formatTime(259200), "72:00:00");
    EXPECT_EQ(CharactorItemPromoteTop::formatTime(307), "00:05:07");
    EXPECT_EQ(CharactorItemPromoteTop::formatTime(0), "00:00:00");
}

// The start of the promotion is stored on the first launch; a later launch counts from it, and
// the countdown runs on real time while the game behind the screen is paused.
TEST_F(DialogCharactorTest, TheCountdownGoesOnFromTheStoredStartAcrossARestart) {
    PrefManager::setManPromoteBeginTime();
    // Closing the store, resetting the process-wide values and reopening the same file acts as a
    // new launch: only what was saved survives. The clock and the presenter are then set up again.
    KeyValueStore::close();
    ProcessValues::resetAll();
    KeyValueStore::open(storeFile);
    Util::setClock([this] { return now; });
    presenter =
        SceneLoader::instantiate("Prefabs/Dialogs/DialogController")->getComponent<DialogController>();
    // 70:59:58 of the 72 hours have passed, which leaves 01:00:02.
    now = NOW + 3600 * 70 + 59 * 60 + 58;  // an hour and two seconds before the end
    // As on any launch, the start is set again, but the stored one must win. Were it overwritten,
    // the countdown would read 72:00:00.
    PrefManager::setManPromoteBeginTime();
    DialogCharactor* screen = open();
    auto* top = screen->promoteObj->getComponent<CharactorItemPromoteTop>();
    EXPECT_EQ(top->timeLeft->text, "01:00:02");
    EXPECT_EQ(top->price->text, "4000");
    // The wall clock now does not move here, so the countdown has to fall with the engine's own
    // time. After 1.02 seconds one whole second is gone; after 5 more, six are, giving 00:59:56.
    engine().advance(1.02);
    EXPECT_EQ(top->timeLeft->text, "01:00:01");
    engine().advance(5);
    EXPECT_EQ(top->timeLeft->text, "00:59:56");
    presenter->CloseCurrentDialog();
    engine().advance(0.5);

    // A clock set back before the start shows no promotion and no countdown past its length.
    now = NOW - 100;
    screen = open();
    EXPECT_FALSE(screen->promoteObj->activeSelf());
    EXPECT_EQ(ManStyleManager::promoteTimeLeft(), 0);
}
}  // namespace
