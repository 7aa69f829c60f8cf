/*
 * Copies the target's position but not its rotation; without a target the object stays put.
 */
#include "game/levelplay/props/Follow.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(Follow);

void Follow::lateUpdate() {
    if (target) transform().setPosition(target->transform().position() + offset);
}
