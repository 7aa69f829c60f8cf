/*
 * Lays the tiles end to end from zero on every call, then shifts and wraps them, so no error
 * builds up from one call to the next.
 */
#include "game/levelplay/props/SpriteCycle.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(SpriteCycle);

void SpriteCycle::awake() { setPosition(0); }

void SpriteCycle::setPosition(float value) {
    float scaleX = transform().localScale().x;
    mPosition = scaleX > 0 ? value / scaleX : value;

    std::vector<SpriteRenderer*> tiles;
    for (auto& r : spriteRenderers)
        if (r && r->sprite) tiles.push_back(r.get());
    float x = 0;
    totalWidth = 0;
    for (SpriteRenderer* tile : tiles) {
        tile->transform().setLocalPosition({x, 0});
        float w = tile->sprite->size().x;
        x += w;
        totalWidth += w;
    }
    if (tiles.empty() || totalWidth <= 0) return;

    // fmod keeps the sign, so the shift is less than one strip width either way and a single wrap
    // is enough. With three tiles of width 2 and a shift of 5, places 0, 2 and 4 become 5, 7 and
    // 9, then wrap to 5, 1 and 3.
    float shift = std::fmod(mPosition, totalWidth);
    for (SpriteRenderer* tile : tiles) {
        Vec2 local = tile->transform().localPosition();
        float moved = local.x + shift;
        float w = tile->sprite->size().x;
        if (moved <= -w)
            moved += totalWidth;
        else if (moved > totalWidth)
            moved -= totalWidth;
        tile->transform().setLocalPosition({moved - offset * totalWidth, local.y});
    }
}
