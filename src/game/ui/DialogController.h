#pragma once
// The presenter of a scene's dialogs: makes a dialog from the template of its type and puts it on
// the stack by a DialogShow mode. The top of the stack is the current dialog; closing it brings
// back the one below.
#include <cstdint>
#include <string>
#include <vector>

#include "game/ui/Dialog.h"
#include "game/ui/DialogShow.h"
#include "game/ui/DialogType.h"
#include "platform/core/Component.h"
#include "platform/core/Signal.h"

class DialogController : public Component {
public:
    // Draw orders a dialog opened over another is lifted by, so the one below stays visible.
    static constexpr int OVER_CURRENT_ORDER_STEP = 20;

    // The presenter of the current scene (the last one made), or null.
    static DialogController* instance();

    Ref<Dialog> current;
    // The templates, indexed by DialogType value.
    std::vector<Ref<Dialog>> baseDialogs;
    Signal<> onDialogsOpened;
    // Raised when the last dialog of the stack closes.
    Signal<> onDialogsClosed;
    // Bottom first; the back is the top.
    std::vector<Ref<Dialog>> dialogs;

    void awake() override;
    void start() override;

    // A fresh dialog of `type`, cloned from its template, not shown yet; null without a template.
    Dialog* GetDialog(DialogType type, const std::string& from);
    void ShowDialog(Dialog* dialog, DialogShow option);
    void ShowDialog(DialogType type, DialogShow option, const std::string& from = "");
    // For buttons bound in scene data: opens only when no dialog is up.
    void ShowDialog(int type);
    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const;
    bool IsDialogShowing(DialogType type) const;
    bool isTopDialog(DialogType type) const;
    void OnOneDialogOpened(Dialog& dialog);
    void OnOneDialogClosed(Dialog& dialog);

    // The back key goes to the current dialog only, once per press: true when `dialog` may take
    // this frame's press (and it is then used up).
    bool takeBackPress(const Dialog& dialog);
    // Whether this frame's back key is left to the screen under the dialogs: it went down, no
    // dialog is up and none took it (a dialog it closed earlier in the frame counts).
    static bool backKeyForScreen();

    template <class F>
    static void reflect(F& f) {
        f.field("baseDialogs", &DialogController::baseDialogs);
    }

private:
    std::int64_t backPressFrame_ = -1;
};
