/*
 * Watches the body's velocity each frame until the cue has played.
 */
#include "game/levelplay/props/CatapultSound.h"

#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(CatapultSound);

void CatapultSound::start() { mine = getComponent<Rigidbody2D>(); }

void CatapultSound::update() {
    if (soundPlayed || !mine) return;
    Vec2 v = mine->velocity();
    // The whole speed is compared, not just its upward part: (4, 3) has length 5 and qualifies at
    // the default.
    if (v.y > 0 && v.length() >= soundSpeed) {
        SoundManager::Instance().playSound(SoundManager::Sound::Catapult);
        soundPlayed = true;
    }
}
