/*
 * Converts points between world, screen and viewport space, and picks the camera to look through
 * by walking the active objects. One scale, pixels per world unit, drives both world conversions,
 * and the viewport ones go through screen pixels.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Screen.h"

REGISTER_COMPONENT(Camera);

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    GameObject::visitActive([&](GameObject& o) {
        for (auto& c : o.components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled() && !cam->isDestroying()) {
                if (!first) first = cam;
                // The walk goes on after an untagged camera, which is kept only as the fallback.
                if (o.compareTag("MainCamera")) tagged = cam;
            }
        return tagged != nullptr;
    });
    return tagged ? tagged : first;
}

// A screen 600 pixels high with a size of 5 shows 10 units, so 60 pixels each.
float Camera::pixelsPerUnit() const { return Screen::height() / (2.f * orthographicSize); }

Vec2 Camera::screenToWorldPoint(Vec2 screen) const {
    return transform().position() + (screen - Screen::size() * 0.5f) / pixelsPerUnit();
}

Vec2 Camera::worldToScreenPoint(Vec2 world) const {
    return (world - transform().position()) * pixelsPerUnit() + Screen::size() * 0.5f;
}

Vec2 Camera::worldToViewportPoint(Vec2 world) const {
    return screenToViewportPoint(worldToScreenPoint(world));
}
Vec2 Camera::viewportToWorldPoint(Vec2 viewport) const {
    return screenToWorldPoint(viewportToScreenPoint(viewport));
}

Vec2 Camera::screenToViewportPoint(Vec2 screen) {
    Vec2 s = Screen::size();
    return {screen.x / s.x, screen.y / s.y};
}

Vec2 Camera::viewportToScreenPoint(Vec2 viewport) { return Vec2::scale(viewport, Screen::size()); }
