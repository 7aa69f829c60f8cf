#pragma once
// Makes a button click audibly: a button object carries it beside its other behaviour.
#include "game/ui/ButtonBase.h"

class ButtonSound : public ButtonBase {
public:
    void OnClick() override;
};
