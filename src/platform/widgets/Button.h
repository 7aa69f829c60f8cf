#pragma once
// A pressable widget: the graphics of its object and children take the press, and a release over
// it raises onClick. While held it tints its own graphic with `pressedColor` and scales its tree
// by `pressedScale` around the pivot; while not interactable (itself or through a CanvasGroup) it
// shows `disabledColor` and ignores the pointer, still hiding what lies under it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Signal.h"

class Button : public Component {
public:
    bool interactable = true;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;
    Signal<> onClick;

    // Interactable here and in every CanvasGroup above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    // A click as the pointer would give it (the automation driver's "click"); false when the
    // button is inactive, disabled or not interactable.
    bool click();

    template <class F>
    static void reflect(F& f) {
        f.field("interactable", &Button::interactable);
        f.field("pressedColor", &Button::pressedColor);
        f.field("disabledColor", &Button::disabledColor);
        f.field("pressedScale", &Button::pressedScale);
    }

private:
    friend class Widgets;
    void onDisable() override { pressed_ = false; }
    bool pressed_ = false;
};
