/*
 * Turns anchors, pivot, offsets and the Transform's scale and rotation into rectangles and canvas
 * positions. layoutFrameOf() climbs from an object's parent to the root canvas, and childFrame()
 * adds one level on the way back down, with place() doing the anchor arithmetic. No result is
 * cached here, so a changed ancestor shows in the next call, and each query costs a walk up the
 * hierarchy.
 */
#include "platform/widgets/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/widgets/Canvas.h"

REGISTER_COMPONENT(RectTransform);

// The right-hand transform is applied first, so the order of factors matters.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::inverse() const {
    float det = a * d - b * c;
    // A transform flattened by a zero scale has no inverse; every point then maps to the origin
    // instead of being divided by zero.
    if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2D Affine2D::rotation(float degrees) {
    float r = degrees * mathf::DEG2RAD, cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

// Moves the lower-left corner and leaves the upper-right one where it is. With a centred pivot,
// raising x by 10 shrinks the width by 10 and shifts the position by 5.
void RectTransform::setOffsetMin(Vec2 value) {
    Vec2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vec2::scale(offset, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMax(Vec2 value) {
    Vec2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vec2::scale(offset, pivot);
}

void RectTransform::setSize(Vec2 size) {
    LayoutFrame parent = layoutFrameOf(gameObject());
    // With anchors spanning a 600-wide parent, a width of 500 is stored as -100.
    sizeDelta = size - Vec2::scale(parent.rect.size(), anchorMax - anchorMin);
}

void RectTransform::place(const Rect& parent, Rect& own, Vec2& pivotInParent) const {
    Vec2 min = parent.min() + Vec2::scale(parent.size(), anchorMin) + offsetMin();
    Vec2 max = parent.min() + Vec2::scale(parent.size(), anchorMax) + offsetMax();
    Vec2 size = max - min;
    pivotInParent = min + Vec2::scale(size, pivot);
    // Relative to the pivot, so a 100-wide element with a centred pivot runs from -50 to 50
    // wherever it sits in the parent.
    own = {min.x - pivotInParent.x, min.y - pivotInParent.y, size.x, size.y};
}

Rect RectTransform::rect() const { return childFrame(layoutFrameOf(gameObject()), gameObject()).rect; }

Affine2D RectTransform::localToCanvas() const {
    return childFrame(layoutFrameOf(gameObject()), gameObject()).toCanvas;
}

Canvas* RectTransform::canvas() const { return layoutFrameOf(gameObject()).canvas; }

Vec2 RectTransform::localToScreenPoint(Vec2 local) const {
    LayoutFrame f = childFrame(layoutFrameOf(gameObject()), gameObject());
    Vec2 c = f.toCanvas.apply(local);
    return f.canvas ? f.canvas->canvasToScreenPoint(c) : c;
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    LayoutFrame f = childFrame(layoutFrameOf(gameObject()), gameObject());
    Vec2 c = f.canvas ? f.canvas->screenToCanvasPoint(screen) : screen;
    return f.rect.contains(f.toCanvas.inverse().apply(c));
}

namespace {
bool isRootCanvas(const GameObject& o, Canvas*& canvas) {
    canvas = o.getComponent<Canvas>();
    return canvas && canvas->isRootCanvas();
}

LayoutFrame canvasFrame(Canvas* canvas) {
    Vec2 size = canvas->size();
    // The canvas rectangle is centred on its origin; the translation by half its size puts the
    // lower-left corner at canvas point (0, 0).
    return {{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, Affine2D::translation(size * 0.5f), canvas};
}
}  // namespace

LayoutFrame layoutFrameOf(const GameObject& object) {
    const GameObject* p = object.parent();
    if (!p) return {};
    Canvas* canvas = nullptr;
    // The climb ends at the root canvas: nothing above it affects the layout.
    if (isRootCanvas(*p, canvas)) return canvasFrame(canvas);
    return childFrame(layoutFrameOf(*p), *p);
}

LayoutFrame childFrame(const LayoutFrame& parent, const GameObject& object) {
    Canvas* canvas = nullptr;
    if (isRootCanvas(object, canvas)) return canvasFrame(canvas);
    auto* rt = object.getComponent<RectTransform>();
    if (!rt) return parent;
    Rect own;
    Vec2 pivot;
    rt->place(parent.rect, own, pivot);
    const Transform& t = object.transform();
    // Read from right to left: scale, then turn, both around the pivot because it is the origin of
    // the element's own space, then move the pivot to its place in the parent.
    Affine2D local = Affine2D::translation(pivot) * Affine2D::rotation(t.localRotation()) *
                     Affine2D::scaling(t.localScale());
    return {own, parent.toCanvas * local, parent.canvas};
}
