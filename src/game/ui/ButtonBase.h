#pragma once
// The base of the game's own buttons: at its first frame it makes OnClick the click listener of
// the Button widget on its object (an object without one never fires). Subclasses that override
// start call the base first.
#include "platform/core/Component.h"

class ButtonBase : public Component {
public:
    void start() override;
    virtual void OnClick() {}
};
