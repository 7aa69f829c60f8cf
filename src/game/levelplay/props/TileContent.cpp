/*
 * Sizes and orders its own sprite from the parent's once, at start; without a parent, or with a
 * sprite missing on either object, nothing changes.
 */
#include "game/levelplay/props/TileContent.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"

REGISTER_COMPONENT(TileContent);

void TileContent::start() {
    auto* own = getComponent<SpriteRenderer>();
    GameObject* parent = gameObject().parent();
    auto* frame = parent ? parent->getComponent<SpriteRenderer>() : nullptr;
    if (!own || !frame) return;
    own->size = frame->size - offset;
    own->sortingOrder = frame->sortingOrder + 1;
}
