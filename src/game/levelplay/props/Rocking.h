#pragma once
// Drops waves of rocks for ever: waveCount rocks ROCK_GAP apart, then interval more before the next
// wave. Each rock goes ROCK_LIFE seconds after it was dropped. All on game time.
#include <string>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

class Rocking : public Component {
public:
    static constexpr float ROCK_GAP = 0.3f;
    static constexpr float ROCK_LIFE = 3.f;

    std::string rock;  // template path
    int waveCount = 3;
    float interval = 1;

    void start() override;
    Routine rockFall();

    template <class F>
    static void reflect(F& f) {
        f.field("rock", &Rocking::rock)
            .field("waveCount", &Rocking::waveCount)
            .field("interval", &Rocking::interval);
    }
};
