#pragma once
// A line through a list of points, in world space or in its object's local space, tapering from
// startWidth to endWidth and shading from startColor to endColor along its length.
#include <vector>

#include "platform/render/Drawable.h"

class LineRenderer : public Drawable {
public:
    template <class F>
    static void reflect(F& f) {
        Drawable::reflect(f);
        f.field("positions", &LineRenderer::positions);
        f.field("useWorldSpace", &LineRenderer::useWorldSpace);
        f.field("startWidth", &LineRenderer::startWidth);
        f.field("endWidth", &LineRenderer::endWidth);
        f.field("startColor", &LineRenderer::startColor);
        f.field("endColor", &LineRenderer::endColor);
    }

    std::vector<Vec2> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin, or cuts.
    void setPositionCount(int count);
    // Grows the list when index is past its end.
    void setPosition(int index, Vec2 position);
    Vec2 getPosition(int index) const;
    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(Color color) { startColor = endColor = color; }
    // The points in world space.
    std::vector<Vec2> worldPositions() const;

    void draw(DrawList& list) override;
};
