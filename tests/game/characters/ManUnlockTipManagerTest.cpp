/*
 * Passed levels and finished videos go in, and the tests check the queue of unlocked skins, the
 * notice dialog and the stored preferences. An unlock marks the skin as owned and queues it
 * together with the next skin to aim for and the source of the unlock, in lists whose fronts
 * belong together. Nothing is presented until showManUnlockTip() opens a notice through the dialog
 * controller, so the tests unlock first, then show, then advance the engine past the notice's
 * timed steps.
 */
#include "game/characters/ManUnlockTipManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/AdsControl.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/progression/PrefManager.h"
#include "game/progression/StoreFixture.h"
#include "game/rewards/LotteryPrize.h"
#include "game/ui/DialogController.h"
#include "game/ui/MessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace {
class ManUnlockTipManagerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        GameObject* root = GameObject::create("PersistentRoot");
        ads = root->addComponent<AdsControl>();
        tips = root->addComponent<ManUnlockTipManager>();
        presenter =
            SceneLoader::instantiate("Prefabs/Dialogs/DialogController")->getComponent<DialogController>();
        frame();
    }

    // `passed` is the new total, not an increment. It is stored before the message goes out
    // because the message carries no number, so a listener has to read the total from the
    // preferences.
    void passLevels(int passed) {
        PrefManager::setLevelPassed(passed);
        MessageManager::instance().Publish(MessageManager::NEW_LEVEL_PASSED);
    }
    // Ends a video without playing one. The code says what the video was watched for and must be
    // set before the callback runs; "hint" holds the notice back, as a later test shows.
    void watchVideo(const std::string& code) {
        ads->videoFrom = code;
        ads->callback();
    }
    std::vector<std::string> queued() const {
        return {tips->unlockedManShow.begin(), tips->unlockedManShow.end()};
    }
    // Null when no dialog is open or the open one is of another type, so a test asserts on it
    // before reading its fields.
    DialogManUnlock* notice() const { return dynamic_cast<DialogManUnlock*>(presenter->current.get()); }

    AdsControl* ads = nullptr;
    ManUnlockTipManager* tips = nullptr;
    DialogController* presenter = nullptr;
};

// Level skins come in catalogue order, one per newly passed level, whatever the count.
TEST_F(ManUnlockTipManagerTest, LevelSkinsUnlockInCatalogueOrderOnePerNewLevel) {
    // Four levels are one short of the first level skin; the fifth unlocks "4", with "3" as the
    // next to aim for.
    passLevels(4);
    EXPECT_TRUE(queued().empty());
    passLevels(5);
    EXPECT_EQ(queued(), std::vector<std::string>{"4"});
    EXPECT_TRUE(ManStyleManager::isUnlocked("4"));
    ASSERT_TRUE(tips->unlockedManNext.front());
    EXPECT_EQ(tips->unlockedManNext.front()->manID, "3");
    EXPECT_EQ(tips->unlockedManType.front(), DialogManUnlock::FROM_LEVEL);

    // The second half needs a manager with an empty queue and a store that owns only "0";
    // otherwise "4" would still count as unlocked from above.
    ProcessValues::resetAll();
    GameObject* root = GameObject::create("PersistentRoot");
    tips = root->addComponent<ManUnlockTipManager>();
    store().setString("unlockedMans", "0");
    // The total jumps to 60 with a single message, so a single skin unlocks even though "3" is
    // within reach too.
    passLevels(60);
    EXPECT_EQ(queued(), std::vector<std::string>{"4"}) << "\"3\" waits for the next new level";
    passLevels(61);
    passLevels(62);
    EXPECT_EQ(queued(), (std::vector<std::string>{"4", "3", "10"}));
    passLevels(63);
    EXPECT_EQ(queued().size(), 3u) << "\"9\" needs 100";
}

TEST_F(ManUnlockTipManagerTest, TheTenthVideoUnlocksTheFirstVideoSkinAndShowsTheWayToTheNext) {
    // Videos watched for different things feed one count: nine from "Spin" and one from "Win" make
    // the ten that "38" needs.
    for (int i = 0; i < 9; ++i) watchVideo("Spin");
    EXPECT_TRUE(queued().empty());
    watchVideo("Win");
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 10);
    EXPECT_EQ(queued(), std::vector<std::string>{"38"});

    ASSERT_TRUE(tips->showManUnlockTip());
    DialogManUnlock* dialog = notice();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogManUnlock::unlockManID.get(), "38");
    engine().advance(0.1);
    EXPECT_FALSE(dialog->useNowBtn->activeSelf()) << "the buttons wait for the progress";
    engine().advance(3);
    EXPECT_TRUE(dialog->videoDesc->activeSelf());
    EXPECT_FALSE(dialog->levelDesc->activeSelf());
    // Ten videos of the twenty that skin "6" needs fill the bar to 10/20 = 0.5.
    EXPECT_EQ(dialog->videoProgressTxt->text, "10/20");
    EXPECT_FLOAT_EQ(dialog->videoProgressImg->fillAmount(), 0.5f);
    EXPECT_EQ(dialog->videoManShortCut->sprite->path(), "Man/man6/shortcut");
    EXPECT_EQ(dialog->videoDescTxt->text, "Watch 20 videos to get the next skin!");
    EXPECT_TRUE(dialog->useNowBtn->activeSelf());
    EXPECT_TRUE(dialog->latterBtn->activeSelf());
    // The figure wears the new skin.
    auto* head = dialog->man->findChild("head")->getComponent<Image>();
    EXPECT_EQ(head->sprite->path(), "Man/man38/head");

    // The choice has to reach both the stored style and the live style manager.
    dialog->onUseNow();
    EXPECT_EQ(PrefManager::getManStyle(), "38");
    EXPECT_EQ(ManStyleManager::instance().manID, "38");
}

TEST_F(ManUnlockTipManagerTest, TheLastVideoSkinShowsNoProgressAndTheCountStillGrows) {
    // Owned skins are stored as ids joined by dots. With these owned and 49 videos counted, the
    // fiftieth unlocks "21", which has no successor.
    store().setString("unlockedMans", "0.38.6.23");
    PrefManager::setVideoWatchedCount(49);
    watchVideo("Spin");
    ASSERT_EQ(queued(), std::vector<std::string>{"21"});
    EXPECT_FALSE(tips->unlockedManNext.front());
    ASSERT_TRUE(tips->showManUnlockTip());
    DialogManUnlock* dialog = notice();
    // Four seconds is past the point where the buttons come out, so a panel still hidden now is
    // left out, not late.
    engine().advance(4);
    EXPECT_FALSE(dialog->videoDesc->activeSelf());
    EXPECT_TRUE(dialog->useNowBtn->activeSelf());

    watchVideo("Spin");
    EXPECT_EQ(PrefManager::getVideoWatchedCount(), 51);
    EXPECT_TRUE(queued().empty());
}

TEST_F(ManUnlockTipManagerTest, AHintVideosSkinWaitsForTheLevelStartAfterTheHintedOne) {
    PrefManager::setVideoWatchedCount(9);
    watchVideo("hint");
    // The refused call uses up the wait but keeps the skin queued, so the very next call presents
    // it.
    EXPECT_FALSE(tips->showManUnlockTip()) << "the restarted level plays the hint";
    EXPECT_FALSE(presenter->IsDialogShowing());
    EXPECT_TRUE(tips->showManUnlockTip());
    EXPECT_EQ(DialogManUnlock::unlockManID.get(), "38");
}

TEST_F(ManUnlockTipManagerTest, QueuedSkinsAreShownOneAfterTheOtherInUnlockOrder) {
    passLevels(5);
    PrefManager::setVideoWatchedCount(9);
    watchVideo("Spin");
    ASSERT_EQ(queued(), (std::vector<std::string>{"4", "38"}));

    ASSERT_TRUE(tips->showManUnlockTip());
    Dialog* first = presenter->current.get();
    EXPECT_EQ(DialogManUnlock::unlockManID.get(), "4");
    EXPECT_EQ(notice()->unlockFrom, DialogManUnlock::FROM_LEVEL);
    engine().advance(4);
    first->Close();
    // The second notice follows by itself, with no new call to showManUnlockTip(): not yet at 0.05
    // s after the close, but up by 0.15 s.
    engine().advance(0.05);
    EXPECT_FALSE(presenter->IsDialogShowing(DialogType::manUnlock));
    engine().advance(0.1);
    ASSERT_TRUE(presenter->IsDialogShowing(DialogType::manUnlock));
    EXPECT_EQ(DialogManUnlock::unlockManID.get(), "38");
    EXPECT_EQ(notice()->unlockFrom, DialogManUnlock::FROM_VIDEO);
    EXPECT_TRUE(queued().empty());
    EXPECT_FALSE(tips->showManUnlockTip());
}
// Paying the owed prize unlocks and queues the skin like the other sources do, but as FROM_OTHER
// and with no next skin to aim for.
TEST_F(ManUnlockTipManagerTest, ASkinOwedFromASpinAndPaidAtStartUpIsPresentedAtTheNextLevelStart) {
    LotteryPrize{7, LotteryPrize::MAN, "28"}.owe();
    ASSERT_TRUE(LotteryPrize::payOwed());
    EXPECT_TRUE(ManStyleManager::isUnlocked("28"));
    EXPECT_EQ(queued(), std::vector<std::string>{"28"});
    ASSERT_TRUE(tips->showManUnlockTip());
    EXPECT_EQ(DialogManUnlock::unlockManID.get(), "28");
    EXPECT_EQ(notice()->unlockFrom, DialogManUnlock::FROM_OTHER);
    EXPECT_FALSE(notice()->nextMan);
}
}  // namespace
