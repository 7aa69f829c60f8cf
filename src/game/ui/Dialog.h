#pragma once
// The base of every pop-up screen. A dialog is cloned from its template by the presenter
// (DialogController), shown on top of the stack, and destroyed when it closes. While it is up the
// game clock stands still: the first Show saves the time scale and sets 0, Close puts the saved
// scale back, so nested dialogs restore 0 and the bottom one restores the level's own scale.
// Everything inside a dialog (its animations, its delays) runs on real time.
#include <string>

#include "game/ui/DialogType.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

class Animator;
class Canvas;

class Dialog : public Component {
public:
    // The opening and closing animations: states "show" and "hide" entered by triggers from the
    // resting state "Idle". Taken from the dialog's own object when left empty.
    Ref<Animator> anim;
    // The animator state whose clip is the closing animation; its length delays the destruction.
    // Empty: the dialog goes at once.
    std::string hidingAnimation;
    Signal<Dialog&> onDialogOpened;
    // Raised by Close at once, before any closing animation.
    Signal<Dialog&> onDialogClosed;
    // Raised once the object has been destroyed.
    Signal<> onDialogCompleteClosed;
    DialogType dialogType = DialogType::shop;
    bool closeOnBack = true;
    // What opened the dialog ("" when not said).
    std::string from;
    // The state IsIdle read last.
    std::string info;
    bool showedAnim = false;
    float TimeScalePre = 1;
    bool showCalled = false;

    void awake() override;
    void start() override;
    void update() override;
    virtual void Show();
    virtual void OnBackPressed();
    virtual void Close();
    virtual void DoClose();
    virtual void OnDialogCompleteClosed();
    void Hide();
    // Whether the animator rests in "Idle" (an animator is required).
    bool IsIdle();

    // The canvas the dialog draws in (on its object or below it).
    Canvas* canvas() const;
    bool isClosing() const { return closing_; }

    template <class F>
    static void reflect(F& f) {
        f.field("anim", &Dialog::anim);
        f.field("hidingAnimation", &Dialog::hidingAnimation);
        f.field("dialogType", &Dialog::dialogType);
        f.field("closeOnBack", &Dialog::closeOnBack);
        f.field("from", &Dialog::from);
        f.method("Close", &Dialog::Close);
    }

private:
    bool closing_ = false;
    Signal<>::Id completeClosedId_ = 0;
};
