#pragma once
// A button that opens a dialog of `type` on the scene's presenter, by `showType`.
#include <string>

#include "game/ui/ButtonBase.h"
#include "game/ui/DialogShow.h"
#include "game/ui/DialogType.h"

class ButtonOpenDialog : public ButtonBase {
public:
    DialogType type = DialogType::shop;
    DialogShow showType = DialogShow::REPLACE_CURRENT;
    std::string from;

    void OnClick() override;

    template <class F>
    static void reflect(F& f) {
        f.field("dialogType", &ButtonOpenDialog::type);  // "type" names the component in scene files
        f.field("showType", &ButtonOpenDialog::showType);
        f.field("from", &ButtonOpenDialog::from);
    }
};
