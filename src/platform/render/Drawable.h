#pragma once
// Anything drawn in the world: sprites, lines, particles. The renderer collects the active ones
// each frame and draws them in ascending sorting order (ties: scene order).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Sprite;

// The drawing operations a Drawable may use, in world units. The renderer turns them into pixels
// through the current camera.
class DrawList {
public:
    virtual ~DrawList() = default;
    // A sprite stretched over the quad given by its four world corners (bottom-left, bottom-right,
    // top-right, top-left), with a tint. uv: the part of the texture (0..1), default the whole.
    virtual void sprite(const Sprite& sprite, const Vec2 corners[4], Color tint,
                        const Vec2 uv[4] = nullptr) = 0;
    virtual void polygon(const std::vector<Vec2>& points, Color color) = 0;  // convex, filled
    virtual void circle(Vec2 centre, float radius, Color color) = 0;
    virtual void polyline(const std::vector<Vec2>& points, float width, Color color) = 0;
};

class Drawable : public Component {
public:
    int sortingOrder = 0;
    virtual void draw(DrawList& list) = 0;

    template <class F>
    static void reflect(F& f) {
        f.field("sortingOrder", &Drawable::sortingOrder);
    }
};
