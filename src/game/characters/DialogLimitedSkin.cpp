/*
 * Offers the promoted skin for a video and hands it over when the reward arrives. start dresses
 * the figure and lifts the particles just above the dialog's canvas; awake subscribes to the
 * reward broadcast, of which only this dialog's code is acted on.
 */
#include "game/characters/DialogLimitedSkin.h"

#include "game/ads/AdsControl.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/widgets/Canvas.h"

REGISTER_COMPONENT(DialogLimitedSkin);

void DialogLimitedSkin::awake() {
    Dialog::awake();
    AdsControl::subscribe(*this, [this](const std::string& from) { onRewardVideoComplete(from); });
}

void DialogLimitedSkin::start() {
    Dialog::start();
    const int order = canvas() ? canvas()->sortingOrder : 0;
    if (const ManConfig* promoted = ManStyleManager::instance().getPromoteMan(); promoted && man)
        DialogManUnlock::redeal(*man, order, promoted->manID);
    if (partical)
        if (auto* ps = partical->getComponent<ParticleSystem>()) ps->sortingOrder = order + 1;
}

void DialogLimitedSkin::onRewardVideoComplete(const std::string& from) {
    if (from != VIDEO_CODE) return;
    // The offer closes before the notice is requested, since the notice is presented over the
    // current dialog. If the skin is already owned, the offer closes and no notice follows.
    Close();
    DialogManUnlock::unlockPromoteMan();
}
