/*
 * Decides whether a button accepts a click and, if it does, raises onClick.
 */
#include "platform/widgets/Button.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/widgets/CanvasGroup.h"

REGISTER_COMPONENT(Button);

bool Button::isInteractable() const {
    if (!interactable) return false;
    // The walk starts at the button's own object, so a CanvasGroup on it counts too.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

bool Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return false;
    onClick.raise();
    return true;
}
