#pragma once
// A horizontally repeating strip of tiles. Writing `position` shifts the strip, wrapping tiles that
// leave one end round to the other.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"

class SpriteCycle : public Component {
public:
    std::vector<Ref<SpriteRenderer>> spriteRenderers;
    float offset = 0;  // shift as a fraction of the strip's width
    float totalWidth = 0;
    float mPosition = 0;

    float position() const { return mPosition; }
    void setPosition(float value);

    void awake() override;

    template <class F>
    static void reflect(F& f) {
        f.field("spriteRenderers", &SpriteCycle::spriteRenderers).field("offset", &SpriteCycle::offset);
    }
};
