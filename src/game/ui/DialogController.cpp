/*
 * Clones dialogs from templates and keeps the shown ones as a stack, with current as the one in
 * front. ShowDialog first treats the dialog already up as the mode asks, then pushes and shows the
 * new one. When a dialog closes, its signal reaches OnOneDialogClosed, which pops the entry and
 * shows the one below through SHOW_PREVIOUS. Back presses are claimed by frame number, so dialogs
 * and the screen beneath them share one press without both acting on it.
 */
#include "game/ui/DialogController.h"

#include "platform/core/GameObject.h"
#include "platform/core/ServiceSlot.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/widgets/Canvas.h"

REGISTER_COMPONENT(DialogController);

namespace {
ServiceSlot<DialogController> presenter;

void setDrawOrder(Dialog& dialog, int order) {
    if (Canvas* c = dialog.canvas()) c->sortingOrder = order;
}

int drawOrder(const Dialog& dialog) {
    Canvas* c = dialog.canvas();
    return c ? c->sortingOrder : 0;
}
}  // namespace

DialogController* DialogController::instance() { return presenter.get(); }

void DialogController::awake() { presenter.set(*this); }

// The first presenter of the run tells the player when their store was damaged and only partly
// kept, and the next one after a write that could not be saved; the store answers each once.
void DialogController::start() {
    if (KeyValueStore::instance().takeDamageNotice())
        ShowDialog(DialogType::progressDamaged, DialogShow::STACK);
    // When both notices are due, this one hides the damage notice, which comes back once this one
    // closes.
    if (KeyValueStore::instance().takeSaveFailureNotice())
        ShowDialog(DialogType::progressNotSaved, DialogShow::STACK);
}

Dialog* DialogController::GetDialog(DialogType type, const std::string& from) {
    auto index = static_cast<std::size_t>(type);
    // A type beyond the template list is treated like an empty slot: logged, and answered with
    // null, which ShowDialog ignores.
    Dialog* base = index < baseDialogs.size() ? baseDialogs[index].get() : nullptr;
    if (!base) {
        Log::error("no dialog template for type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    // Written to the template before cloning, since nothing here sets them on the copy afterwards.
    base->dialogType = type;
    base->from = from;
    GameObject* copy = instantiate(base->gameObject(), transform().position());
    copy->transform().setRotation(transform().rotation());
    return copy->getComponent<Dialog>();
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
    if (!dialog) return;
    if (Dialog* shown = current.get()) {
        // A second shop is dropped whatever the mode, before it is subscribed to or pushed, so the
        // stack does not change.
        if (dialog->dialogType == DialogType::shop && shown->dialogType == DialogType::shop) {
            GameObject::destroy(&dialog->gameObject());
            return;
        }
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
                GameObject::destroy(&dialog->gameObject());
                return;
            case DialogShow::REPLACE_CURRENT:
                setDrawOrder(*dialog, drawOrder(*shown));
                // Close calls OnOneDialogClosed at once, so the old entry is popped before the new
                // one is pushed. If it was the only one, onDialogsClosed is raised before
                // onDialogsOpened.
                shown->Close();
                break;
            case DialogShow::STACK:
                shown->Hide();
                break;
            case DialogShow::OVER_CURRENT:
                // Over a dialog at order 5 the new one draws at 25, and one opened over that at
                // 45.
                setDrawOrder(*dialog, drawOrder(*shown) + OVER_CURRENT_ORDER_STEP);
                break;
            case DialogShow::SHOW_PREVIOUS:
                break;
        }
    }
    current = dialog;
    // A dialog that comes back is still in the stack with its listeners; adding it again would
    // leave a duplicate entry behind when it closes.
    if (option != DialogShow::SHOW_PREVIOUS) {
        dialog->onDialogOpened.add(*this, [this](Dialog& d) { OnOneDialogOpened(d); });
        dialog->onDialogClosed.add(*this, [this](Dialog& d) { OnOneDialogClosed(d); });
        dialogs.emplace_back(dialog);
    }
    if (!dialog->gameObject().isDestroying()) dialog->Show();
    onDialogsOpened.raise();
}

void DialogController::ShowDialog(DialogType type, DialogShow option, const std::string& from) {
    ShowDialog(GetDialog(type, from), option);
}

void DialogController::ShowDialog(int type) {
    // Checked before the cast, as the number comes from scene data.
    if (type < 0 || type >= DIALOG_TYPE_COUNT) {
        Log::error("no dialog type " + std::to_string(type));
        return;
    }
    ShowDialog(GetDialog(static_cast<DialogType>(type), ""), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::CloseCurrentDialog() {
    if (Dialog* d = current.get()) d->Close();
}

void DialogController::CloseDialog(DialogType type) {
    if (isTopDialog(type)) current->Close();
}

bool DialogController::IsDialogShowing() const { return static_cast<bool>(current); }

bool DialogController::IsDialogShowing(DialogType type) const { return isTopDialog(type); }

bool DialogController::isTopDialog(DialogType type) const { return current && current->dialogType == type; }

void DialogController::OnOneDialogOpened(Dialog&) {}

void DialogController::OnOneDialogClosed(Dialog& dialog) {
    // pop_back removes the top entry whichever dialog closed, so the close of one that is not
    // current must stop here.
    if (current.get() != &dialog) return;
    // Cleared before ShowDialog is called below, which would otherwise apply its mode handling to
    // the dialog that is closing.
    current = nullptr;
    if (!dialogs.empty()) dialogs.pop_back();
    // A dialog destroyed without closing (its scene going, say) leaves nothing to bring back.
    while (!dialogs.empty() && !dialogs.back()) dialogs.pop_back();
    if (dialogs.empty()) {
        onDialogsClosed.raise();
        return;
    }
    Dialog* top = dialogs.back().get();
    // After a Loading dialog the one below becomes current without Show, and onDialogsOpened is
    // not raised.
    if (dialog.dialogType == DialogType::Loading)
        current = top;
    else
        ShowDialog(top, DialogShow::SHOW_PREVIOUS);
}

bool DialogController::backKeyForScreen() {
    if (!Input::backKeyDown()) return false;
    const DialogController* p = instance();
    // Either test alone would miss a case: a dialog still up fails the first, while one that
    // closed on a press in frame 500 leaves backPressFrame_ at 500 and fails the second.
    return !p || (!p->IsDialogShowing() && p->backPressFrame_ != Time::frameCount());
}

bool DialogController::takeBackPress(const Dialog& dialog) {
    // Closing the top dialog makes the one below current within the same frame; the frame test
    // keeps that one from closing on the same press.
    if (current.get() != &dialog || backPressFrame_ == Time::frameCount()) return false;
    backPressFrame_ = Time::frameCount();
    return true;
}
