/*
 * Works out a canvas's scale and size from the screen and hands its painting to Widgets.
 */
#include "platform/widgets/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/widgets/Widgets.h"

REGISTER_COMPONENT(Canvas);

void Canvas::awake() { Engine::get().system<Widgets>(); }

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

bool Canvas::isOverlay() const { return renderMode == RenderMode::ScreenSpaceOverlay || !worldCamera; }

// Blends the two ratios as logarithms, so doubling and halving cancel: ratios 2 and 0.5 matched at
// 0.5 give 1, not 1.25. The floor of 1 avoids dividing by zero.
float Canvas::scaleFactor() const {
    float w = std::log2(Screen::width() / std::max(1.f, referenceResolution.x));
    float h = std::log2(Screen::height() / std::max(1.f, referenceResolution.y));
    return std::exp2(mathf::lerp(w, h, mathf::clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const { return Screen::size() / scaleFactor(); }

void Canvas::paint(Painter& painter) { Widgets::paintCanvas(*this, painter); }
