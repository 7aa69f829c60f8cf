#pragma once
// An orthographic camera looking at the world from its object's position. `orthographicSize` is
// half the height of the view in world units; the width follows the screen's aspect. Screen points
// are pixels from the bottom left of the game area, y up; viewport points run 0..1 over it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Camera : public Component {
public:
    float orthographicSize = 5.f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};

    // The enabled camera tagged "MainCamera", else the first enabled camera; null without one.
    static Camera* main();

    float pixelsPerUnit() const;
    Vec2 screenToWorldPoint(Vec2 screen) const;
    Vec2 worldToScreenPoint(Vec2 world) const;
    Vec2 worldToViewportPoint(Vec2 world) const;
    Vec2 viewportToWorldPoint(Vec2 viewport) const;
    static Vec2 screenToViewportPoint(Vec2 screen);
    static Vec2 viewportToScreenPoint(Vec2 viewport);

    template <class F>
    static void reflect(F& f) {
        f.field("orthographicSize", &Camera::orthographicSize);
        f.field("backgroundColor", &Camera::backgroundColor);
    }
};
