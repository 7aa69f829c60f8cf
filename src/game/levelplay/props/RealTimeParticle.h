#pragma once
// Keeps its particle effect animating while the game clock stands still (effects over a dialog).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

class RealTimeParticle : public Component {
public:
    double _timeAtLastFrame = 0;  // a float would lose the frame as the run grows long
    Ref<ParticleSystem> _particleSystem;
    float _deltaTime = 0;

    void awake() override;
    void update() override;
};
