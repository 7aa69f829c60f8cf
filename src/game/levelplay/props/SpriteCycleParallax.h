#pragma once
// Drives a strip from a target's position (the main camera when none is set), for parallax.
#include "game/levelplay/props/SpriteCycle.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class SpriteCycleParallax : public Component {
public:
    Ref<GameObject> target;
    Vec2 factor;
    Ref<SpriteCycle> spriteCicle;

    void awake() override;
    void start() override;
    void update() override;

    template <class F>
    static void reflect(F& f) {
        f.field("target", &SpriteCycleParallax::target).field("factor", &SpriteCycleParallax::factor);
        f.template partner<SpriteCycle>("SpriteCycle");
    }
};
