/*
 * Builds canvases, plain widgets and clickable buttons for the tests. A canvas comes first, as its
 * game object serves as the parent of the rest; positions and sizes are in canvas units.
 */
#pragma once
// Small builders for interface trees in code (540×960 headless screen, canvas scale 0.5).
#include "platform/core/GameObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"

inline RectTransform* widget(const char* name, GameObject* parent, Vec2 position, Vec2 size,
                             Vec2 anchor = {0.5f, 0.5f}) {
    auto* o = GameObject::create(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the full size rather than a difference from the
    // parent's.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

inline Button* button(const char* name, GameObject* parent, Vec2 position, Vec2 size, int* clicks) {
    auto* rt = widget(name, parent, position, size);
    rt->gameObject().addComponent<Image>();
    auto* b = rt->gameObject().addComponent<Button>();
    // Keeps the bare pointer, so the counter must outlive the button's last click.
    b->onClick.add([clicks] { ++*clicks; });
    return b;
}

inline Canvas* canvas(const char* name, int sortingOrder = 0) {
    auto* c = GameObject::create(name)->addComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}
