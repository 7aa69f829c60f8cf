/*
 * Steps the particle system by real elapsed time while the time scale is 0.
 */
#include "game/levelplay/props/RealTimeParticle.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"

REGISTER_COMPONENT(RealTimeParticle);

void RealTimeParticle::awake() {
    _timeAtLastFrame = Time::unscaledTime();
    _particleSystem = getComponent<ParticleSystem>();
}

void RealTimeParticle::update() {
    double now = Time::unscaledTime();
    _deltaTime = static_cast<float>(now - _timeAtLastFrame);
    // Kept up on running frames too, so the first paused step covers one frame, not the time since
    // awake.
    _timeAtLastFrame = now;
    if (Time::timeScale() == 0 && _particleSystem) _particleSystem->simulate(_deltaTime);
}
