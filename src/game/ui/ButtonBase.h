#pragma once
// The base of the game's own buttons: at its first frame it makes OnClick the click listener of
// the Button widget on its object (an object without one never fires). Subclasses that override
// start call the base first.
#include <string>

#include "platform/core/Component.h"

class ButtonBase : public Component {
public:
    void start() override;
    virtual void OnClick() {}
};

// A button bound in scene data to a handler of another object: its click calls the method
// registered as `handler` on the first component of `target` that has one (a dialog's "Close",
// a result dialog's "onNext").
class ButtonHandler : public ButtonBase {
public:
    Ref<GameObject> target;
    std::string handler;

    void OnClick() override;

    template <class F>
    static void reflect(F& f) {
        f.field("target", &ButtonHandler::target);
        f.field("handler", &ButtonHandler::handler);
    }
};
