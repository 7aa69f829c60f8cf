// What a level start offers about skins: the limited-skin offer at the listed global levels, each
// once and in list order, before any queued new-skin notice, and both before the daily reward.
#include <gtest/gtest.h>

#include "game/Util.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManUnlockTipManager.h"
#include "game/levelplay/LevelFixture.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/ui/MessageManager.h"

namespace {
constexpr int NOW = 1766400000;

class LevelStartOfferTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The clock stands still, so the age of the promotion depends only on the start time a
        // test stores.
        Util::setClock([] { return double(NOW); });
        tips = BaseController::dontDestroyInstance.get().get()->addComponent<ManUnlockTipManager>();
        // The presenter finds dialogs in baseDialogs by the number of their type, so each is
        // stored under that index. They are inactive until shown.
        for (DialogType t : {DialogType::limitedSkin, DialogType::manUnlock}) {
            auto* o = GameObject::create("dialog_" + std::to_string(int(t)));
            o->setActive(false);
            Dialog* d =
                t == DialogType::manUnlock ? o->addComponent<DialogManUnlock>() : o->addComponent<Dialog>();
            d->dialogType = t;
            presenter->baseDialogs[int(t)] = d;
        }
    }
    // Starts the level at global index `global` (counted from 0 over all sections).
    DialogType startAt(int global) {
        int section = 0;
        while (LevelManager::getLevelCountBeforeSection(section + 1) <= global) ++section;
        LevelManager::sectionIndex = section;
        LevelManager::levelIndex = global - LevelManager::getLevelCountBeforeSection(section);
        // The previous level and man are destroyed and a frame is run before the new level is
        // made, so that the two do not overlap.
        if (controller) GameObject::destroy(&controller->gameObject());
        if (manObj) GameObject::destroy(manObj);
        frame();
        // Dialogs left from the last start are dropped, or current could report an old offer as a
        // new one.
        presenter->dialogs.clear();
        presenter->current = nullptr;
        makeLevel();
        // With no dialog open adBreaker is returned, so in these tests that value means nothing
        // was offered.
        return presenter->current ? presenter->current->dialogType : DialogType::adBreaker;
    }

    ManUnlockTipManager* tips = nullptr;
};

TEST_F(LevelStartOfferTest, ThePromotionIsOfferedAtTheListedLevelsEachOnceInOrder) {
    PrefManager::setManPromoteBeginTime();
    EXPECT_EQ(startAt(25), DialogType::adBreaker) << "the second entry waits for the first";
    EXPECT_EQ(startAt(12), DialogType::limitedSkin);
    EXPECT_EQ(presenter->current->from, "Auto");
    EXPECT_EQ(startAt(12), DialogType::adBreaker) << "replaying the level offers nothing";
    EXPECT_EQ(startAt(25), DialogType::limitedSkin);
    // The count also tells which entry comes next: after two offers it is the turn of level 45.
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 2);

    // The offer comes before a queued skin, which waits for the next start.
    PrefManager::setLevelPassed(5);
    // Passing level 5 queues skin 4, which is announced once no offer takes precedence.
    MessageManager::instance().Publish(MessageManager::NEW_LEVEL_PASSED);
    EXPECT_EQ(startAt(45), DialogType::limitedSkin);
    EXPECT_EQ(startAt(46), DialogType::manUnlock) << "before the daily reward, still unclaimed";
    EXPECT_EQ(DialogManUnlock::unlockManID.get(), "4");
    // The offer for 45 and the queued skin are both used up, which lets the daily reward through.
    EXPECT_EQ(startAt(45), DialogType::dailyReward);
}

TEST_F(LevelStartOfferTest, NoOfferOnceThePromotionIsOverOrItsSkinOwned) {
    // One second past the end of the promotion.
    store().setInt("ManPromoteBeginTime", NOW - ManStyleManager::timePromote - 1);
    EXPECT_EQ(startAt(12), DialogType::adBreaker);
    PrefManager::setManPromoteShowCount(0);
    store().setInt("ManPromoteBeginTime", NOW);
    PrefManager::unlockMan("12");
    EXPECT_EQ(startAt(12), DialogType::adBreaker);
    // A start without an offer must not use up the list entry.
    EXPECT_EQ(PrefManager::getManPromoteShowCount(), 0);
}
}  // namespace
