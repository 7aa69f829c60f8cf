#pragma once
// The layout of an interface element inside its parent's rectangle (Unity-style): anchors as
// fractions of the parent's rectangle, a pivot as a fraction of its own, the pivot's offset from
// the anchors and the size beyond them. Units are canvas units (the canvas reference resolution).
// The object's Transform still applies its local scale and rotation around the pivot, so scale
// tweens work on widgets as on sprites; its position is not used by widgets.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Canvas;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

// p' = (a c; b d) p + t
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const;
    Affine2D inverse() const;
    static Affine2D translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D rotation(float degrees);
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // The lower-left and upper-right corners' offsets from their anchors.
    Vec2 offsetMin() const { return anchoredPosition - Vec2::scale(sizeDelta, pivot); }
    Vec2 offsetMax() const { return anchoredPosition + Vec2::scale(sizeDelta, Vec2{1, 1} - pivot); }
    void setOffsetMin(Vec2 value);
    void setOffsetMax(Vec2 value);
    void setSize(Vec2 size);  // keeps the anchors, sets sizeDelta so the rectangle has this size

    // The rectangle in the element's own space, relative to its pivot.
    Rect rect() const;
    // The element's own space → canvas units (origin at the canvas's lower left).
    Affine2D localToCanvas() const;
    // The root canvas this element is drawn in; null outside any canvas.
    Canvas* canvas() const;
    // Whether a screen point falls inside the rectangle.
    bool containsScreenPoint(Vec2 screen) const;
    Vec2 localToScreenPoint(Vec2 local) const;

    // Where an element with these fields sits inside `parent` (the parent's own rectangle):
    // its own rectangle and its pivot in the parent's space.
    void place(const Rect& parent, Rect& own, Vec2& pivotInParent) const;

    template <class F>
    static void reflect(F& f) {
        f.field("anchorMin", &RectTransform::anchorMin);
        f.field("anchorMax", &RectTransform::anchorMax);
        f.field("pivot", &RectTransform::pivot);
        f.field("anchoredPosition", &RectTransform::anchoredPosition);
        f.field("sizeDelta", &RectTransform::sizeDelta);
    }
};

// The rectangle and canvas transform of an object's layout parent: the nearest ancestor with a
// RectTransform, or the root canvas. Objects without a RectTransform pass their parent's through.
struct LayoutFrame {
    Rect rect;
    Affine2D toCanvas;
    Canvas* canvas = nullptr;
};
LayoutFrame layoutFrameOf(const GameObject& object);
// The element's own frame: its rectangle, and its space → canvas, scale and rotation included.
LayoutFrame childFrame(const LayoutFrame& parent, const GameObject& object);
