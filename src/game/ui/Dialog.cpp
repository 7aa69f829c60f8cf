/*
 * Carries a dialog from Show to its destruction around two pieces of state, the animator's state
 * and the global time scale. Show saves the scale and stops the clock; Close restores it, plays
 * any closing animation and leaves the destruction to DoClose. Close also raises onDialogClosed,
 * on which the presenter brings back the dialog below.
 */
#include "game/ui/Dialog.h"

#include "game/ui/DialogController.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/time/Timers.h"
#include "platform/widgets/Canvas.h"

REGISTER_COMPONENT(Dialog);

namespace {
float clipLength(const Animator& animator, const std::string& state) {
    for (auto& s : animator.states)
        if (s.name == state) return s.clip.duration();
    // An unknown state counts as zero length, which makes Close destroy the dialog without
    // waiting.
    return 0;
}
}  // namespace

void Dialog::awake() {
    if (!anim) anim = getComponent<Animator>();
}

void Dialog::start() {
    completeClosedId_ = onDialogCompleteClosed.add([this] { OnDialogCompleteClosed(); });
    if (Canvas* c = canvas()) c->worldCamera = Camera::main();
}

void Dialog::update() {
    if (!closeOnBack || !Input::backKeyDown()) return;
    DialogController* presenter = DialogController::instance();
    // Asked last because a granted press is used up: a dialog that ignores the back key must not
    // consume it.
    if (presenter && presenter->takeBackPress(*this)) OnBackPressed();
}

void Dialog::Show() {
    bool first = !showCalled;
    if (first && dialogType != DialogType::Loading && dialogType != DialogType::win &&
        dialogType != DialogType::lose && dialogType != DialogType::lotteryTripple)
        SoundManager::Instance().playSound(SoundManager::Sound::popup);
    gameObject().setActive(true);
    if (anim && IsIdle() && !showedAnim) {
        showedAnim = true;
        anim->setTrigger("show");
        onDialogOpened.raise(*this);
    }
    // The presenter calls Show again when a dialog above closes. Saving the scale a second time
    // would store the stopped clock's 0 over the level's 1, and the last Close would leave the
    // level frozen.
    if (first) {
        showCalled = true;
        TimeScalePre = Time::timeScale();
        Time::setTimeScale(0);
    }
}

void Dialog::OnBackPressed() { Close(); }

void Dialog::Close() {
    // A second close (a button pressed during the closing animation) would restore the clock over
    // whatever dialog opened since.
    if (closing_) return;
    closing_ = true;
    if (showCalled) Time::setTimeScale(TimeScalePre);
    float hideLength = anim && !hidingAnimation.empty() ? clipLength(*anim, hidingAnimation) : 0;
    if (anim && IsIdle() && hideLength > 0) {
        anim->setTrigger("hide");
        // Real time, because under nested dialogs the restored scale is still 0 and a game-clock
        // delay would not end.
        Timers::after(*this, hideLength, Clock::Real, [this] { DoClose(); });
    } else {
        DoClose();
    }
    onDialogClosed.raise(*this);
}

void Dialog::DoClose() {
    GameObject::destroy(&gameObject());
    onDialogCompleteClosed.raise();
}

void Dialog::OnDialogCompleteClosed() { onDialogCompleteClosed.remove(completeClosedId_); }

void Dialog::Hide() { gameObject().setActive(false); }

bool Dialog::IsIdle() {
    info = anim->currentStateName();
    return info == "Idle";
}

Canvas* Dialog::canvas() const {
    if (auto* c = getComponent<Canvas>()) return c;
    return gameObject().getComponentInChildren<Canvas>(true);
}
