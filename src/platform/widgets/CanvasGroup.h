#pragma once
// Fades and disables a whole interface subtree (dialogs fade in and out through `alpha`).
#include "platform/core/Component.h"
#include "platform/render/Animator.h"

class CanvasGroup : public Component, public AlphaTarget {
public:
    void setAnimatedAlpha(float value) override { alpha = value; }

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    template <class F>
    static void reflect(F& f) {
        f.field("alpha", &CanvasGroup::alpha);
        f.field("interactable", &CanvasGroup::interactable);
        f.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};
