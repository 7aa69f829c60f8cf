/*
 * Decides from the stored lottery-used flag and the remote mode whether the button opens the
 * lottery itself or leaves the click to the video button. present() sets this up when a dialog
 * starts, and click() switches it over after the free use in mode 0.
 */
#include "game/rewards/FreePrize.h"

#include "game/ads/ButtonVideo.h"
#include "game/progression/PrefManager.h"
#include "game/remote/RemoteConfig.h"
#include "game/ui/DialogController.h"
#include "platform/core/GameObject.h"

bool FreePrize::withAds() {
    return PrefManager::isLotteryUsed() && RemoteConfig::Instance().freePrize_status == 0;
}

void FreePrize::present(GameObject* adIcon, ButtonVideo* btnVideo, GameObject* hand) {
    const bool ads = withAds();
    if (adIcon) adIcon->setActive(ads);
    if (btnVideo) btnVideo->setEnabled(ads);
    // Without a hand the flag stays unset, so a later dialog that has one can still show it.
    if (hand && !PrefManager::isWinHandShowed()) {
        hand->setActive(true);
        PrefManager::setWinHandShowed();
    }
}

void FreePrize::click(GameObject* adIcon, ButtonVideo* btnVideo, GameObject* hand) {
    if (RemoteConfig::Instance().freePrize_status == 0) {
        // The video button handles this click; opening here as well would give the lottery without
        // the video.
        if (PrefManager::isLotteryUsed()) return;
        PrefManager::setLotteryUsed();
        if (adIcon) adIcon->setActive(true);
        if (btnVideo) btnVideo->setEnabled(true);
    }
    if (hand) hand->setActive(false);
    openLottery();
}

void FreePrize::openLottery() {
    if (DialogController* presenter = DialogController::instance())
        presenter->ShowDialog(DialogType::lottery, DialogShow::OVER_CURRENT, "");
}
