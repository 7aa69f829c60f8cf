/*
 * Turns a sprite into textured quads for a DrawList. draw() settles the tint and splits the local
 * area into one piece or a grid of tiles; piece() then moves each through the transform, cutting
 * it into columns when the water surface has to bend.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"

REGISTER_COMPONENT(SpriteRenderer);

namespace {
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Columns per world unit of a water surface: enough for the wave to read as smooth.
constexpr float WAVE_COLUMNS_PER_UNIT = 6.f;
}  // namespace

Vec2 SpriteRenderer::localSize() const {
    if (drawMode == SpriteDrawMode::Tiled) return size;
    return sprite ? sprite->size() : Vec2{};
}

void SpriteRenderer::draw(DrawList& list) {
    if (!sprite) return;
    Color tint = material ? multiply(color, material->color) : color;
    if (tint.a <= 0) return;
    Vec2 half = localSize() * 0.5f;
    if (drawMode == SpriteDrawMode::Simple) {
        piece(list, -half, half, {0, 0}, {1, 1}, tint);
        return;
    }
    Vec2 tile = sprite->size();
    // An empty tile would make wholeTiles divide by zero.
    if (tile.x <= 0 || tile.y <= 0) return;
    const int columns = wholeTiles(size.x, tile.x), rows = wholeTiles(size.y, tile.y);
    // The tiles share the side evenly: a side of 3.3 with tiles of 1 gives 3 columns, each 1.1
    // wide.
    const Vec2 step{size.x / columns, size.y / rows};
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            Vec2 min{-half.x + step.x * i, -half.y + step.y * j};
            piece(list, min, min + step, {0, 0}, {1, 1}, tint);
        }
}

int SpriteRenderer::wholeTiles(float length, float tile) {
    return std::max(1, int(std::lround(length / tile)));
}

// One rectangle of the local area; uv runs bottom-up here and is flipped into texture space.
void SpriteRenderer::piece(DrawList& list, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color tint) {
    auto uvAt = [&](float u, float v) {
        if (flipX) u = 1 - u;
        if (flipY) v = 1 - v;
        return Vec2{u, 1 - v};
    };
    auto& t = transform();
    bool waves = material && material->shader == Shader::Water && material->waveAmplitude != 0;
    float top = localSize().y * 0.5f;
    // A wavy piece 2 units wide is cut into 12 columns; without waves one quad is enough.
    int columns = waves ? std::max(1, int(std::ceil((max.x - min.x) * WAVE_COLUMNS_PER_UNIT))) : 1;
    for (int i = 0; i < columns; ++i) {
        float a = float(i) / columns, b = float(i + 1) / columns;
        float x0 = mathf::lerp(min.x, max.x, a), x1 = mathf::lerp(min.x, max.x, b);
        Vec2 corners[4] = {t.transformPoint({x0, min.y}), t.transformPoint({x1, min.y}),
                           t.transformPoint({x1, max.y}), t.transformPoint({x0, max.y})};
        // Only pieces touching the top edge pass, so in a tiled area just the top row waves; the
        // tolerance absorbs rounding in the tile positions.
        if (waves && max.y >= top - 1e-5f) {
            // Only the surface moves; the body of the water stays put.
            double phase = Time::unscaledTime() * material->waveSpeed;
            // Corners 2 and 3 are the upper pair. The offset depends on world x, so neighbouring
            // columns and tiles move their shared corners alike and no gap opens between them.
            for (int k : {2, 3}) {
                float wx = corners[k].x / std::max(0.01f, material->waveLength);
                corners[k].y += material->waveAmplitude * float(std::sin(2 * mathf::PI * (wx - phase)));
            }
        }
        float u0 = mathf::lerp(uvMin.x, uvMax.x, a), u1 = mathf::lerp(uvMin.x, uvMax.x, b);
        Vec2 uv[4] = {uvAt(u0, uvMin.y), uvAt(u1, uvMin.y), uvAt(u1, uvMax.y), uvAt(u0, uvMax.y)};
        list.sprite(*sprite, corners, tint, uv);
    }
}
