/*
 * Stores a gained skin and presents it. The skin id travels through the static unlockManID: make
 * writes it, and start and onUseNow read it back, so it has to be set before the dialog starts.
 * For skins earned by levels or videos, start hides the buttons and leaves it to the showProgress
 * routine to reveal the next goal, fill its bar and bring the buttons back. redeal is shared with
 * the other skin dialogs, which use it to dress their own figures.
 */
#include "game/characters/DialogManUnlock.h"

#include "game/characters/ManStyleManager.h"
#include "game/levelplay/props/RealTimeParticle.h"
#include "game/progression/PrefManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/LocalizationText.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Tween.h"
#include "platform/widgets/Canvas.h"

REGISTER_COMPONENT(DialogManUnlock);

DialogManUnlock* DialogManUnlock::make(const std::string& id, const std::string& from) {
    unlockManID = id;
    DialogController* presenter = DialogController::instance();
    // The cast also gives null when the presenter returns a dialog of another class, so callers
    // handle a single failure value.
    return presenter ? dynamic_cast<DialogManUnlock*>(presenter->GetDialog(DialogType::manUnlock, from))
                     : nullptr;
}

DialogManUnlock* DialogManUnlock::unlockAndShow(const std::string& id, const std::string& from,
                                                DialogShow option) {
    // The skin is stored before the dialog is looked up, so the player keeps it even when no
    // notice can be shown.
    PrefManager::unlockMan(id);
    DialogManUnlock* dialog = make(id, from);
    if (dialog) DialogController::instance()->ShowDialog(dialog, option);
    return dialog;
}

bool DialogManUnlock::unlockPromoteMan() {
    const ManConfig* promoted = ManStyleManager::instance().getPromoteMan();
    // This check makes a second reward for the same video harmless: the first call stores the
    // skin, and the next one stops here.
    if (!promoted || ManStyleManager::isUnlocked(promoted->manID)) return false;
    PrefManager::setPromoteManUnlocked();
    unlockAndShow(promoted->manID, "");
    return true;
}

// Walks the objects below obj; the sorting order of obj itself is not touched. Sprites whose path
// yields no part key keep their picture. Call it once per figure: orders are added to, not set,
// and each call adds another RealTimeParticle to the particle systems.
void DialogManUnlock::redeal(GameObject& obj, int baseOrder, const std::string& manID) {
    const ManStyleManager& skins = ManStyleManager::instance();
    for (std::size_t i = 0; i < obj.childCount(); ++i)
        obj.child(i)->visit([&](GameObject& o) {
            // A figure on a dialog is drawn with images, one in the world with sprite renderers.
            if (auto* image = o.getComponent<Image>(); image && image->sprite) {
                const std::string key = ManStyleManager::partKey(image->sprite->path());
                if (!key.empty()) image->sprite = skins.getSkinSprite(key, manID);
            }
            if (auto* sr = o.getComponent<SpriteRenderer>()) {
                // Adding keeps the parts' order among themselves: on a base of 10, parts at 0 and
                // 3 move to 11 and 14.
                sr->sortingOrder += baseOrder + 1;
                const std::string key = sr->sprite ? ManStyleManager::partKey(sr->sprite->path()) : "";
                if (!key.empty()) sr->sprite = skins.getSkinSprite(key, manID);
            }
            if (auto* ps = o.getComponent<ParticleSystem>()) {
                ps->sortingOrder += baseOrder + 1;
                o.addComponent<RealTimeParticle>();
            }
        });
}

void DialogManUnlock::start() {
    Dialog::start();
    if (Canvas* c = canvas()) baseOrder = c->sortingOrder;
    if (man) redeal(*man, baseOrder, unlockManID);
    // Progress needs both an origin and a next skin. When the last skin of a kind is earned,
    // nextMan is empty and the buttons simply stay as the scene has them.
    if (unlockFrom != FROM_OTHER && nextMan) {
        if (useNowBtn) useNowBtn->setActive(false);
        if (latterBtn) latterBtn->setActive(false);
        Panel panel =
            unlockFrom == FROM_LEVEL
                ? Panel{levelDesc.get(),        levelDescTxt.get(),     levelProgressImg.get(),
                        levelProgressTxt.get(), levelManShortCut.get(), PrefManager::getLevelPassed(),
                        "level_unlock_man_des"}
                : Panel{videoDesc.get(),        videoDescTxt.get(),     videoProgressImg.get(),
                        videoProgressTxt.get(), videoManShortCut.get(), PrefManager::getVideoWatchedCount(),
                        "video_unlock_man_des"};
        // The panel is passed by value because the routine outlives this call; its parameter is
        // copied into the coroutine's frame.
        Routines::start(*this, showProgress(panel));
    }
    SoundManager::Instance().playSound(SoundManager::Sound::characterunlock);
}

Routine DialogManUnlock::showProgress(Panel panel) {
    co_await WaitSeconds{PROGRESS_DELAY, Clock::Real};
    // Reads nextMan without a check, which start has made before launching the routine. The copy
    // keeps text and bar on the same skin across the waits.
    const ManConfig next = *nextMan;
    if (panel.shortCut)
        panel.shortCut->sprite =
            ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, next.manID);
    if (panel.descTxt)
        LocalizationText::show(*panel.descTxt, panel.descKey, std::to_string(next.unlockValue));
    if (panel.progressTxt)
        panel.progressTxt->text = std::to_string(panel.count) + "/" + std::to_string(next.unlockValue);
    if (panel.progressImg) panel.progressImg->setFillAmount(0);
    if (panel.desc) {
        panel.desc->setActive(true);
        panel.desc->transform().setLocalScale({0, 0});
        // The panel pops in: it grows from nothing to 1.2 times its size, then settles at 1. Each
        // wait matches the length of the tween before it, so the second scaling starts when the
        // first is due to end.
        Tweens::scale(*panel.desc, {1.2f, 1.2f}, 0.12f);
        co_await WaitSeconds{0.12f, Clock::Real};
        Tweens::scale(*panel.desc, {1, 1}, 0.083f);
        co_await WaitSeconds{0.083f, Clock::Real};
    }
    co_await WaitSeconds{0.3f, Clock::Real};

    // The share is also the bar's running time, so a fuller bar takes longer at the same speed.
    // With a count of 6 and a value of 10, it fills to 0.6 in 0.6 seconds, and the buttons follow
    // 1.1 seconds after it began.
    const float fill = float(panel.count) / float(next.unlockValue);
    if (Image* bar = panel.progressImg)
        Tweens::value(bar->gameObject(), 0.f, fill, fill, [bar](float v) { bar->setFillAmount(v); });
    co_await WaitSeconds{fill + 0.5f, Clock::Real};

    for (GameObject* button : {useNowBtn.get(), latterBtn.get()})
        if (button) {
            // start switched the buttons off, so they are activated here, at zero scale to grow in
            // from nothing. Both begin together and share the single wait below.
            button->setActive(true);
            button->transform().setLocalScale({0, 0});
            Tweens::scale(*button, {1.2f, 1.2f}, 0.12f);
        }
    co_await WaitSeconds{0.12f, Clock::Real};
    for (GameObject* button : {useNowBtn.get(), latterBtn.get()})
        if (button) Tweens::scale(*button, {1, 1}, 0.083f);
}

void DialogManUnlock::onUseNow() {
    ManStyleManager::instance().changeManStyle(unlockManID);
    Close();
}
