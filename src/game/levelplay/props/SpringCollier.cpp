/*
 * On each update, sets the x scale to the distance between this object and its anchor, leaving y
 * as it is.
 */
#include "game/levelplay/props/SpringCollier.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(SpringCollier);

void SpringCollier::update() {
    if (!anchor) return;
    tempScale = transform().localScale();
    tempScale.x = Vec2::distance(transform().position(), anchor->transform().position());
    transform().setLocalScale(tempScale);
}
