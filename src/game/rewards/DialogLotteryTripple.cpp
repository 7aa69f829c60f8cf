/*
 * Reports one result to the opener and pays nothing itself. The plain button, the back key and the
 * video all end in finish().
 */
#include "game/rewards/DialogLotteryTripple.h"

#include "game/ads/AdsControl.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"
#include "platform/widgets/Canvas.h"

REGISTER_COMPONENT(DialogLotteryTripple);

void DialogLotteryTripple::awake() {
    Dialog::awake();
    if (videoBtn) videoBtn->VideoFrom = videoFrom;
    AdsControl::subscribe(*this, [this](const std::string& from) { onRewardVideoComplete(from); });
}

void DialogLotteryTripple::setVideoType(const std::string& code) {
    videoFrom = code;
    if (videoBtn) videoBtn->VideoFrom = code;
}

void DialogLotteryTripple::Show() {
    Dialog::Show();
    // Written on showing, because the opener sets coins after it has got the dialog.
    if (coinTxt) coinTxt->text = std::to_string(coins);
}

void DialogLotteryTripple::start() {
    Dialog::start();
    if (Canvas* own = canvas(); own && ps) ps->sortingOrder = own->sortingOrder + 1;
    SoundManager::Instance().playSound(SoundManager::Sound::rewardx3);
}

void DialogLotteryTripple::onRewardVideoComplete(const std::string& from) {
    // Only this offer's own code counts: 500 coins report 1500, and the lottery then adds the
    // missing 1000.
    if (from == videoFrom) finish(coins * FACTOR);
}

void DialogLotteryTripple::onClaim() { finish(coins); }

void DialogLotteryTripple::finish(int amount) {
    // A plain claim followed by a video reward must not call onResult twice, as each call may pay.
    if (finished_) return;
    finished_ = true;
    Close();
    if (onResult) onResult(amount);
}
