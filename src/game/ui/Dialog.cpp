#include "game/ui/Dialog.h"

#include "game/ui/DialogController.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/widgets/Canvas.h"

REGISTER_COMPONENT(Dialog);

void Dialog::awake() {}

void Dialog::start() {
    completeClosedId_ = onDialogCompleteClosed.add([this] { OnDialogCompleteClosed(); });
    if (Canvas* c = canvas()) c->worldCamera = Camera::main();
}

void Dialog::update() {
    if (!closeOnBack || !Input::backKeyDown()) return;
    DialogController* presenter = DialogController::instance();
    if (presenter && presenter->takeBackPress(*this)) OnBackPressed();
}

void Dialog::Show() {
    bool first = !showCalled;
    if (first && dialogType != DialogType::Loading && dialogType != DialogType::win &&
        dialogType != DialogType::lose && dialogType != DialogType::lotteryTripple)
        SoundManager::Instance().playSound(SoundManager::Sound::popup);
    gameObject().setActive(true);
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
    DoClose();
    onDialogClosed.raise(*this);
}

void Dialog::DoClose() {
    GameObject::destroy(&gameObject());
    onDialogCompleteClosed.raise();
}

void Dialog::OnDialogCompleteClosed() { onDialogCompleteClosed.remove(completeClosedId_); }

void Dialog::Hide() { gameObject().setActive(false); }

Canvas* Dialog::canvas() const {
    if (auto* c = getComponent<Canvas>()) return c;
    return gameObject().getComponentInChildren<Canvas>(true);
}
