/*
 * Only registers the type, which holds settings and has no behaviour.
 */
#include "game/levelplay/props/Rope.h"

#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(Rope);
