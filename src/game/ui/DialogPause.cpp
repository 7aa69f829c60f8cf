/*
 * Connects the pause menu to scene changes and the audio switches. Resuming closes the dialog
 * directly, while leaving starts a covered scene change whose hook, subscribed in awake, closes
 * it.
 */
#include "game/ui/DialogPause.h"

#include "game/progression/PrefManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/ui/SoundManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"

REGISTER_COMPONENT(DialogPause);

void DialogPause::awake() {
    Dialog::awake();
    DialogLeave::attach(*this);
}

void DialogPause::start() {
    Dialog::start();
    if (title) DialogWin::showLevelTitle(*title);
    DialogLeave::hideIfMissing(homeBtn.get(), DialogWin::HOME_SCENE);
    DialogLeave::placeLevelAndHome(levelBtn.get(), homeBtn.get());
    showSettings();
}

void DialogPause::showSettings() {
    if (sound) sound->sprite = PrefManager::isSoundEnable() ? soundOn : soundOff;
    if (music) music->sprite = PrefManager::isBgMusiceEnable() ? musicOn : musicOff;
}

void DialogPause::onResume() { Close(); }

void DialogPause::leaveTo(const char* scene) {
    // Cleared before the load is started: the hook from attach calls Close during the change, and
    // by then there must be no animation to wait for.
    hidingAnimation.clear();
    SceneAnimCoverManager::loadCovered(scene);
}

void DialogPause::onLevel() { leaveTo(DialogWin::LEVEL_SCENE); }

void DialogPause::onHome() { leaveTo(DialogWin::HOME_SCENE); }

void DialogPause::onSound() {
    // Toggled first, because showSettings reads the stored state and would otherwise draw the old
    // icon.
    SoundManager::toggleSound();
    showSettings();
}

void DialogPause::onMusic() {
    SoundManager::toggleMusic();
    showSettings();
}
