#pragma once
// Batched triangles in screen pixels (origin at the bottom left of the game area, y up) for one
// render target. Consecutive shapes with the same bitmap and clip go to the target in one batch.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderTarget.h"

class Painter {
public:
    explicit Painter(RenderTarget& target);
    ~Painter() { flush(); }

    // Corners counter-clockwise from the bottom left; uv default the whole bitmap. No bitmap: flat colour.
    void quad(const Bitmap* bitmap, const Vec2 corners[4], Color tint, const Vec2 uv[4] = nullptr);
    // Vertices with texture coordinates, and triangles as indices into them.
    void mesh(const Bitmap* bitmap, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color tint,
              const std::vector<int>& indices);
    void polygon(const std::vector<Vec2>& convex, Color color);
    // Drawing is cut to this rectangle of screen pixels (x, y: bottom left), or not at all.
    void setClip(std::optional<SDL_FRect> clip);
    void flush();

private:
    // False for an empty bitmap (nothing to draw).
    bool use(const Bitmap* bitmap);
    SDL_Vertex vertex(Vec2 p, Vec2 uv, SDL_Color c) const;

    RenderTarget& target_;
    float height_;
    const Bitmap* bitmap_ = nullptr;
    std::uint64_t bitmapId_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::optional<SDL_Rect> clip_;
};
