/*
 * Collects shapes as vertices and triangle indices and hands them to the render target in batches.
 * A change of bitmap or clip flushes what is pending first, so each batch is drawn with the state
 * it was added under. Positions are flipped from y up to y down on the way in.
 */
#include "platform/render/Painter.h"

#include <cmath>

namespace {
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(mathf::clamp01(v) * 255.f)); }
SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }
// Texture v runs downwards, so the bottom corners take v = 1.
const Vec2 WHOLE[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
}  // namespace

// The height is read once, so the flip stays tied to the viewport as it was at construction.
Painter::Painter(RenderTarget& target) : target_(target), height_(float(target.viewport().h)) {}

SDL_Vertex Painter::vertex(Vec2 p, Vec2 uv, SDL_Color c) const {
    return SDL_Vertex{{p.x, height_ - p.y}, c, {uv.x, uv.y}};
}

bool Painter::use(const Bitmap* bitmap) {
    if (bitmap && !bitmap->surface()) return false;
    std::uint64_t id = bitmap ? bitmap->id() : 0;
    // The id is compared as well as the address, since a new bitmap may be allocated where a
    // deleted one was.
    if (id != bitmapId_ || bitmap != bitmap_) {
        flush();
        bitmap_ = bitmap;
        bitmapId_ = id;
    }
    return true;
}

void Painter::quad(const Bitmap* bitmap, const Vec2 corners[4], Color tint, const Vec2 uv[4]) {
    if (tint.a <= 0 || !use(bitmap)) return;
    const Vec2* uvs = uv ? uv : WHOLE;
    SDL_Color c = sdlColor(tint);
    // Read after use(), which may flush and empty the vertex list; indices count from this shape's
    // first vertex.
    int base = int(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(vertex(corners[i], uvs[i], c));
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void Painter::mesh(const Bitmap* bitmap, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
                   Color tint, const std::vector<int>& indices) {
    if (tint.a <= 0 || points.empty() || !use(bitmap)) return;
    SDL_Color c = sdlColor(tint);
    int base = int(vertices_.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        vertices_.push_back(vertex(points[i], i < uvs.size() ? uvs[i] : Vec2{}, c));
    for (int i : indices) indices_.push_back(base + i);
}

void Painter::polygon(const std::vector<Vec2>& convex, Color color) {
    if (convex.size() < 3 || color.a <= 0) return;
    use(nullptr);
    SDL_Color c = sdlColor(color);
    int base = int(vertices_.size());
    for (Vec2 p : convex) vertices_.push_back(vertex(p, {}, c));
    // A fan around point 0: four points give triangles 0 1 2 and 0 2 3.
    for (int i = 1; i + 1 < int(convex.size()); ++i)
        for (int k : {0, i, i + 1}) indices_.push_back(base + k);
}

void Painter::setClip(std::optional<SDL_FRect> clip) {
    std::optional<SDL_Rect> r;
    if (clip)
        r = SDL_Rect{int(std::floor(clip->x)), int(std::floor(height_ - clip->y - clip->h)),
                     int(std::ceil(clip->w)), int(std::ceil(clip->h))};
    auto same = [](const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
        if (a.has_value() != b.has_value()) return false;
        return !a || (a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
    };
    if (same(r, clip_)) return;
    flush();
    clip_ = r;
}

void Painter::flush() {
    if (!indices_.empty()) target_.drawTriangles(bitmap_, vertices_, indices_, clip_ ? &*clip_ : nullptr);
    vertices_.clear();
    indices_.clear();
}
