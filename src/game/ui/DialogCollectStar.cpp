/*
 * Shows the earned stars and leads the finished video, the skip button and the back key alike into
 * onSkip, which closes the dialog and schedules the win dialog. The video path sets starCount
 * first, so three stars are in place before that dialog opens.
 */
#include "game/ui/DialogCollectStar.h"

#include <algorithm>

#include "game/ads/AdsControl.h"
#include "game/levelplay/GameController.h"
#include "game/progression/PrefManager.h"
#include "game/ui/DialogController.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(DialogCollectStar);

void DialogCollectStar::awake() {
    Dialog::awake();
    AdsControl::subscribe(*this, [this](const std::string& from) { onRewardVideoComplete(from); });
}

void DialogCollectStar::start() {
    Dialog::start();
    // Limited to the star objects the scene provides, so a larger count cannot index past the
    // list.
    const int earned = std::min<int>(GameController::starCount, static_cast<int>(stars.size()));
    for (int i = 0; i < earned; ++i)
        if (GameObject* star = stars[static_cast<std::size_t>(i)].get()) star->setActive(true);
}

void DialogCollectStar::onRewardVideoComplete(const std::string& from) {
    // The subscription passes on the name of the video's origin; others than this dialog's own are
    // ignored.
    if (from != "CollectStar") return;
    PrefManager::setCollectStarShowCount(0);
    GameController::starCount = 3;
    onSkip();
}

void DialogCollectStar::OnBackPressed() { onSkip(); }

void DialogCollectStar::onSkip() {
    // One win dialog per level, whichever button or key comes first.
    if (skipped_) return;
    skipped_ = true;
    Close();
    // The presenter outlives this dialog, which may be destroyed before the delay is over.
    if (DialogController* presenter = DialogController::instance())
        Timers::after(*presenter, WIN_DELAY, Clock::Real, [presenter] {
            presenter->ShowDialog(DialogType::win, DialogShow::REPLACE_CURRENT, "");
        });
}
