/*
 * Passes its configured type, mode and origin to the presenter; without one a click does nothing.
 */
#include "game/ui/ButtonOpenDialog.h"

#include "game/ui/DialogController.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(ButtonOpenDialog);

void ButtonOpenDialog::OnClick() {
    if (DialogController* presenter = DialogController::instance())
        presenter->ShowDialog(type, showType, from);
}
