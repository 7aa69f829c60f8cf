#pragma once
// Keeps its particle effect animating while the game clock stands still (effects over a dialog).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

class RealTimeParticle : public Component {
public:
    float _timeAtLastFrame = 0;
    Ref<ParticleSystem> _particleSystem;
    float _deltaTime = 0;

    void awake() override;
    void update() override;
};
