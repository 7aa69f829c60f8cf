/*
 * Draws an image as one quad, or as a triangle fan for a partial radial fill. paint fits the
 * rectangle to the sprite's aspect, then narrows it to the filled fraction, cutting position and
 * texture coordinates alike so that the picture is cropped, not squeezed. paintRadial takes over
 * when the sweep is less than a full turn.
 */
#include "platform/widgets/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(Image);

void Image::setNativeSize() {
    auto* rt = getComponent<RectTransform>();
    if (const Sprite* s = activeSprite(); s && rt) rt->setSize(s->pixelSize());
}

void Image::paint(const WidgetPaint& p) {
    Color tint = multiply(color, p.tint);
    if (tint.a <= 0) return;
    const Sprite* s = activeSprite();
    const Bitmap* bitmap = s ? &s->bitmap() : nullptr;
    Rect r = p.rect;
    if (preserveAspect && s && s->pixelSize().x > 0 && s->pixelSize().y > 0) {
        float aspect = s->pixelSize().x / s->pixelSize().y;
        // The rectangle is wider than the sprite, so the width shrinks and the rest is split
        // evenly. A square sprite in 200 by 100 becomes 100 wide, shifted right by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    // The shown part as fractions of the rectangle, bottom-up.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (type == ImageType::Filled) {
        if (fillAmount_ <= 0) return;
        if (fillMethod == FillMethod::Radial360) {
            // A full circle is the whole rectangle, so it falls through to the plain quad.
            if (fillAmount_ < 1) {
                paintRadial(p, r, tint, bitmap);
                return;
            }
        } else if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1)
                u0 = 1 - fillAmount_;
            else
                u1 = fillAmount_;
        } else {
            if (fillOrigin == 1)
                v0 = 1 - fillAmount_;
            else
                v1 = fillAmount_;
        }
    }
    auto at = [&](float u, float v) { return p.toScreen.apply({r.x + u * r.width, r.y + v * r.height}); };
    Vec2 corners[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
    // Listed in the same order as the corners. Texture v runs downwards while the rectangle's y
    // runs upwards, hence the 1 - v.
    Vec2 uv[4] = {{u0, 1 - v0}, {u1, 1 - v0}, {u1, 1 - v1}, {u0, 1 - v1}};
    p.painter.quad(bitmap, corners, tint, uv);
}

// A fan from the centre to the rectangle's edge, over the filled sweep.
void Image::paintRadial(const WidgetPaint& p, const Rect& r, Color tint, const Bitmap* bitmap) const {
    static const float START[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
    float start = START[std::clamp(fillOrigin, 0, 3)] * mathf::DEG2RAD;
    // Angles grow counterclockwise, so a clockwise fill has a negative sweep.
    float sweep = fillAmount_ * 2 * mathf::PI * (fillClockwise ? -1.f : 1.f);
    Vec2 c = r.center();
    Vec2 half = r.size() * 0.5f;
    // The point where the ray at `a` leaves the rectangle.
    auto edge = [&](float a) {
        Vec2 d{std::cos(a), std::sin(a)};
        // Distance along the ray to the vertical sides; a ray parallel to them gets a huge value,
        // so the other axis wins the min.
        float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    // The sweep's ends and every corner it passes: the edge between them is straight.
    std::vector<float> at{0.f, 1.f};
    for (Vec2 k :
         {Vec2{half.x, half.y}, Vec2{-half.x, half.y}, Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}}) {
        float a = std::atan2(k.y, k.x) - start;
        // Progress of the corner along the sweep, in 0..1 when the sweep reaches it.
        float turn = sweep < 0 ? -a : a;
        // Wraps into 0 to a full turn, since fmod keeps the sign of its input. For a square half
        // filled clockwise from the top, the top right corner has a turn of 45 degrees out of 180,
        // so t is 0.25 and it is kept; the top left one has 315, so t is 1.75 and it is left out.
        turn = std::fmod(std::fmod(turn, 2 * mathf::PI) + 2 * mathf::PI, 2 * mathf::PI);
        float t = turn / std::abs(sweep);
        if (t > 0 && t < 1) at.push_back(t);
    }
    // The corners were added in a fixed order; the fan needs its edge points in sweep order or its
    // triangles would overlap.
    std::sort(at.begin(), at.end());
    std::vector<Vec2> local{c};
    for (float t : at) local.push_back(edge(start + sweep * t));
    std::vector<Vec2> points, uvs;
    std::vector<int> indices;
    for (Vec2 l : local) {
        points.push_back(p.toScreen.apply(l));
        uvs.push_back({(l.x - r.x) / r.width, 1 - (l.y - r.y) / r.height});
    }
    // Point 0 is the centre, and each neighbouring pair of edge points forms a triangle with it.
    // The half-filled square above has 5 points and so 3 triangles.
    for (int i = 1; i + 1 < int(local.size()); ++i)
        for (int k : {0, i, i + 1}) indices.push_back(k);
    p.painter.mesh(bitmap, points, uvs, tint, indices);
}
