/*
 * Adds a small turn every frame, on scaled or unscaled time.
 */
#include "game/levelplay/props/CRotate.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"

REGISTER_COMPONENT(CRotate);

void CRotate::update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // At speed 90 and a frame of 0.02 seconds this adds 1.8 degrees.
    transform().setLocalRotation(transform().localRotation() + speed * dt);
}
