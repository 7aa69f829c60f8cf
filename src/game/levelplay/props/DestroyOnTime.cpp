/*
 * Waits out the delay in a routine begun by start, then destroys the whole object, not just this
 * component.
 */
#include "game/levelplay/props/DestroyOnTime.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(DestroyOnTime);

void DestroyOnTime::start() { Routines::start(*this, finish()); }

Routine DestroyOnTime::finish() {
    co_await WaitSeconds{time, inDependenceTimeScale ? Clock::Real : Clock::Scaled};
    GameObject::destroy(&gameObject());
}
