/*
 * Only registers the type; the component is plain data without behaviour.
 */
#include "game/levelplay/props/MoveTrail.h"

#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(MoveTrail);
