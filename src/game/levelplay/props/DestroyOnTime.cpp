#include "game/levelplay/props/DestroyOnTime.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(DestroyOnTime);

void DestroyOnTime::start() { Routines::start(*this, finish()); }

Routine DestroyOnTime::finish() {
    if (inDependenceTimeScale)
        co_await WaitRealSeconds{time};
    else
        co_await WaitSeconds{time};
    GameObject::destroy(&gameObject());
}
