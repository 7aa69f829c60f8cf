/*
 * Sets the line's first two points anew each frame; once ConnectedObj is gone they are left as
 * they were.
 */
#include "game/levelplay/props/Linescript.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(Linescript);

void Linescript::start() { linerend = getComponent<LineRenderer>(); }

void Linescript::update() {
    if (!linerend || !ConnectedObj) return;
    linerend->setPosition(0, transform().position());
    linerend->setPosition(1, ConnectedObj->transform().position());
}
