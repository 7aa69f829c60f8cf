/*
 * Keeps an editable list of points and draws it, after moving local points to world space. A line
 * of one width and colour goes out as a single polyline; otherwise each segment becomes its own
 * flat-coloured quad.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(LineRenderer);

void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::setPosition(int index, Vec2 position) {
    if (index < 0) return;
    auto i = static_cast<std::size_t>(index);
    if (i >= positions.size()) positions.resize(i + 1);
    positions[i] = position;
}

Vec2 LineRenderer::getPosition(int index) const {
    // An index outside the list gives the zero vector instead of failing.
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : Vec2{};
}

std::vector<Vec2> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec2> out;
    out.reserve(positions.size());
    for (Vec2 p : positions) out.push_back(transform().transformPoint(p));
    return out;
}

void LineRenderer::draw(DrawList& list) {
    std::vector<Vec2> points = worldPositions();
    if (points.size() < 2) return;
    if (startWidth == endWidth && startColor == endColor) {
        list.polyline(points, startWidth, startColor);
        return;
    }
    // Tapering or shading: one quad per segment, width and colour taken along the length.
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += Vec2::distance(points[i - 1], points[i]);
    // Points that all coincide have no length to divide by, so nothing is drawn.
    if (total <= 0) return;
    float run = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        Vec2 a = points[i - 1], b = points[i];
        float length = Vec2::distance(a, b);
        // A repeated point has no direction, and dividing by its length would break the side
        // vector.
        if (length <= 0) continue;
        float t0 = run / total, t1 = (run + length) / total;
        run += length;
        Vec2 side = Vec2{-(b - a).y, (b - a).x} / length;
        // Half widths at the two ends. Segments of 1 and 3 with width 0.4 tapering to 0 meet at t
        // = 0.25, half width 0.15.
        float w0 = mathf::lerp(startWidth, endWidth, t0) * 0.5f,
              w1 = mathf::lerp(startWidth, endWidth, t1) * 0.5f;
        list.polygon({a - side * w0, b - side * w1, b + side * w1, a + side * w0},
                     Color::lerp(startColor, endColor, (t0 + t1) * 0.5f));
    }
}
