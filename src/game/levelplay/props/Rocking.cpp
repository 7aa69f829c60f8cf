/*
 * Runs one endless routine that drops rocks at its own position and gives each a timer for its
 * removal.
 */
#include "game/levelplay/props/Rocking.h"

#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(Rocking);

void Rocking::start() {
    if (!rock.empty() && waveCount > 0) Routines::start(*this, rockFall());
}

Routine Rocking::rockFall() {
    while (true) {
        for (int i = 0; i < waveCount; ++i) {
            GameObject* dropped = SceneLoader::instantiate(rock, transform().position());
            dropped->transform().setRotation(0);
            dropped->setActive(true);
            // Held as a Ref, so a rock already destroyed by then is not destroyed again.
            Timers::after(*this, ROCK_LIFE, Clock::Scaled, [r = Ref<GameObject>(dropped)] {
                if (r) GameObject::destroy(r.get());
            });
            co_await WaitSeconds{ROCK_GAP, Clock::Scaled};
        }
        // Comes on top of the gap after the last rock: with the defaults, waves start 3 * 0.3 + 1
        // = 1.9 s apart.
        co_await WaitSeconds{interval, Clock::Scaled};
    }
}
