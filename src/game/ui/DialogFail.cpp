/*
 * Presents a lost level: awake subscribes to scene changes and finished videos, Show asks for the
 * interstitial, and start fills in the title, star count and buttons. The ways out go through
 * covered scene changes, whose hook closes the dialog. Title, star count and button placing follow
 * the win dialog's rules.
 */
#include "game/ui/DialogFail.h"

#include "game/ads/ASSDK.h"
#include "game/ads/AdsControl.h"
#include "game/progression/LevelManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/rewards/FreePrize.h"
#include "game/ui/SoundManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"

REGISTER_COMPONENT(DialogFail);

void DialogFail::awake() {
    Dialog::awake();
    DialogLeave::attach(*this);
    AdsControl::subscribe(*this, [](const std::string& from) {
        // A report with another code, such as "Win", opens no lottery here.
        if (from == "Fail") FreePrize::openLottery();
    });
}

void DialogFail::start() {
    Dialog::start();
    if (title) DialogWin::showLevelTitle(*title);
    if (starCountTxt) starCountTxt->text = DialogWin::starCountText();
    DialogLeave::hideIfMissing(homeBtn.get(), DialogWin::HOME_SCENE);
    DialogLeave::placeLevelAndHome(levelBtn.get(), homeBtn.get());
    FreePrize::present(adIcon.get(), btnVideo.get(), hand.get());
    SoundManager::Instance().playSound(SoundManager::Sound::fail);
}

void DialogFail::Show() {
    // Tested before the base call, so a Show with showCalled already set asks for no second
    // interstitial.
    if (!showCalled) requestInsert();
    Dialog::Show();
}

void DialogFail::requestInsert() {
    ASSDK* sdk = ASSDK::instance();
    if (!sdk) return;
    sdk->showInsertNumber3 += 1;
    // Starting from 0, the counter goes to 1, meets the threshold and returns to 0.
    if (sdk->showInsertNumber3 >= 1) {
        sdk->showInsertNumber3 = 0;
        sdk->showInsert("N");
    }
}

void DialogFail::onReplay() { LevelManager::playGame(); }

void DialogFail::OnBackPressed() { DialogLeave::toLevelScreen(); }

void DialogFail::onLevel() { DialogLeave::toLevelScreen(); }

void DialogFail::onHome() { SceneAnimCoverManager::loadCovered(DialogWin::HOME_SCENE); }

void DialogFail::onVideoClick() { FreePrize::click(adIcon.get(), btnVideo.get(), hand.get()); }
