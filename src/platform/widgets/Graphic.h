#pragma once
// A widget that draws inside its RectTransform: images and texts. A raycast target is what the
// pointer hits (whatever its alpha), so it can take presses and hide the world behind it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Painter.h"
#include "platform/widgets/RectTransform.h"

// One element's drawing context: its rectangle, its space in screen pixels, and the colour its
// group and button state multiply into it.
struct WidgetPaint {
    Painter& painter;
    Affine2D toScreen;
    Rect rect;
    Color tint;
    float pixelsPerUnit;  // screen pixels per canvas unit
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    virtual void paint(const WidgetPaint& p) = 0;

    template <class F>
    static void reflect(F& f) {
        f.field("color", &Graphic::color);
        f.field("raycastTarget", &Graphic::raycastTarget);
    }

protected:
    static Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
};
