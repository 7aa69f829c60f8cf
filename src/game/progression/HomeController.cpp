/*
 * Runs the home screen's buttons, back key and delayed daily reward. awake runs the base step,
 * listens for finished reward videos and hides the shop on one channel; start then settles the
 * level button and the promotion entry and sets the reward timer. Each dialog is requested only if
 * a DialogController exists at that moment.
 */
#include "game/progression/HomeController.h"

#include "game/ads/AdsControl.h"
#include "game/ads/ChannelController.h"
#include "game/characters/ManStyleManager.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogWin.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(HomeController);

void HomeController::awake() {
    BaseController::awake();
    AdsControl::subscribe(*this, [this](const std::string& from) { onRewardVideoComplete(from); });
    if (ChannelController::channel == ChannelController::CHANNEL_CHINA && shop) shop->setActive(false);
}

void HomeController::start() {
    DialogLeave::hideIfMissing(levelBtn.get(), SECTION_SCENE);
    // The promotion's entry once it has been offered at a level start, until it is over.
    if (promoteMan)
        promoteMan->setActive(PrefManager::getManPromoteShowCount() > 0 &&
                              ManStyleManager::isHaveManPromote());
    // The controller is looked up, and the reward's state judged, when the timer fires, not when
    // the screen starts.
    Timers::after(*this, DAILY_REWARD_DELAY, Clock::Real, [] {
        DialogController* dialogs = DialogController::instance();
        if (dialogs && DialogDailyReward::isShouldShow())
            dialogs->ShowDialog(DialogType::dailyReward, DialogShow::OVER_CURRENT);
    });
}

void HomeController::update() {
    if (!DialogController::backKeyForScreen()) return;
    if (DialogController* dialogs = DialogController::instance())
        dialogs->ShowDialog(DialogType::quit, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void HomeController::onPlay() { LevelManager::continueGamePlay(); }

void HomeController::onLevel() { SceneAnimCoverManager::loadCovered(SECTION_SCENE); }

void HomeController::onCoinClick() {
    // The channel whose shop is hidden in awake is refused here too, so a call that comes without
    // the shop button opens nothing.
    if (ChannelController::channel == ChannelController::CHANNEL_CHINA) return;
    if (DialogController* dialogs = DialogController::instance())
        dialogs->ShowDialog(DialogType::shop, DialogShow::OVER_CURRENT, "click");
}

void HomeController::onRewardVideoComplete(const std::string& from) {
    // Only a video from the promotion dialog removes the entry, and it does so at once, without
    // waiting for the screen to start again.
    if (from == "Promote_dialog" && promoteMan) promoteMan->setActive(false);
}
