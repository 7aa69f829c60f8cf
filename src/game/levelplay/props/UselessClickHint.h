#pragma once
// The banner that tells a player tapping at nothing what to tap. It slides down, stays two seconds
// of game time and slides back; it is shown at most once at a time.
#include "platform/core/Component.h"

class UselessClickHint : public Component {
public:
    static constexpr float ANIM_TIME = 0.5f;
    static constexpr float SLIDE = 2.2f;
    static constexpr float SHOW_TIME = 2.f;

    bool showed = false;

    void showHint();
    void hideHint();
};
