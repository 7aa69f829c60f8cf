/*
 * Registers the component; its data and their sum are in the header.
 */
#include "game/levelplay/TimeLimit.h"

#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(TimeLimit);
