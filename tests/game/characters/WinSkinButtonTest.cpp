// The win dialog's skin button: the promoted skin's, for a video, while the promotion runs and
// has been offered; the skin screen's otherwise, and again once the promoted skin is owned.
#include <gtest/gtest.h>

#include "game/Util.h"
#include "game/ads/AdsControl.h"
#include "game/characters/DialogCharactor.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/progression/PrefManager.h"
#include "game/progression/StoreFixture.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogWin.h"
#include "game/ui/MessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/widgets/Button.h"

namespace {
constexpr int NOW = 1766400000;

class WinSkinButtonTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Util::setClock([] { return double(NOW); });
        ads = GameObject::create("HostBridge")->addComponent<AdsControl>();
        presenter =
            SceneLoader::instantiate("Prefabs/Dialogs/DialogController")->getComponent<DialogController>();
    }
    // The win dialog once its buttons are out.
    DialogWin* win() {
        presenter->ShowDialog(DialogType::win, DialogShow::REPLACE_CURRENT);
        auto* dialog = dynamic_cast<DialogWin*>(presenter->current.get());
        engine().advance(3);
        return dialog;
    }
    void watch(const std::string& code) {
        ads->videoFrom = code;
        ads->callback();
    }

    AdsControl* ads = nullptr;
    DialogController* presenter = nullptr;
};

TEST_F(WinSkinButtonTest, ThePlainSkinButtonUnlessThePromotionRunsAndWasOffered) {
    DialogWin* dialog = win();
    EXPECT_TRUE(dialog->manBtn->activeSelf());
    EXPECT_FALSE(dialog->promoteBtn->activeSelf());
    presenter->CloseCurrentDialog();

    PrefManager::setManPromoteBeginTime();
    dialog = win();
    EXPECT_TRUE(dialog->manBtn->activeSelf()) << "not offered at a level start yet";
    presenter->CloseCurrentDialog();

    PrefManager::setManPromoteShowCount(1);
    dialog = win();
    EXPECT_FALSE(dialog->manBtn->activeSelf());
    EXPECT_TRUE(dialog->promoteBtn->activeSelf());
    // Bought with coins on the skin screen opened over it: the plain button is back.
    PrefManager::setCoin(4000);
    presenter->ShowDialog(DialogType::charactor, DialogShow::OVER_CURRENT);
    frame();
    frame();
    auto* screen = dynamic_cast<DialogCharactor*>(presenter->current.get());
    ASSERT_TRUE(screen->parent->findChild("12")->getComponent<Button>()->click());
    EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
    EXPECT_TRUE(dialog->manBtn->activeSelf());
    EXPECT_FALSE(dialog->promoteBtn->activeSelf());
}

// Its video pays the skin even with no skin screen open, and once with one open.
TEST_F(WinSkinButtonTest, ThePromotedSkinsVideoGivesTheSkinOnce) {
    PrefManager::setManPromoteBeginTime();
    PrefManager::setManPromoteShowCount(1);
    DialogWin* dialog = win();
    watch(DialogCharactor::VIDEO_CODE);
    EXPECT_TRUE(ManStyleManager::isUnlocked("12"));
    EXPECT_TRUE(PrefManager::isPromoteManUnlocked());
    EXPECT_TRUE(presenter->IsDialogShowing(DialogType::manUnlock));
    EXPECT_TRUE(dialog->manBtn->activeSelf());
    EXPECT_FALSE(dialog->promoteBtn->activeSelf());
    EXPECT_EQ(presenter->dialogs.size(), 2u);

    presenter->ShowDialog(DialogType::charactor, DialogShow::OVER_CURRENT);
    frame();
    watch(DialogCharactor::VIDEO_CODE);
    EXPECT_EQ(presenter->dialogs.size(), 3u) << "no second notice for a skin already given";
}
}  // namespace
