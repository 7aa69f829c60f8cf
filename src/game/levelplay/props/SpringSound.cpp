/*
 * Fetches the joint and body from its own object at start; once that body is dynamic, update
 * compares its distance to the connected body with the joint's distance until the cue has played.
 */
#include "game/levelplay/props/SpringSound.h"

#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(SpringSound);

void SpringSound::start() {
    sj = getComponent<SpringJoint2D>();
    mine = getComponent<Rigidbody2D>();
}

void SpringSound::update() {
    if (soundPlayed || !mine || !sj || mine->bodyType() != RigidbodyType2D::Dynamic) return;
    Rigidbody2D* other = sj->connectedBody();
    if (!other) return;
    if (Vec2::distance(transform().position(), other->transform().position()) >= sj->distance()) {
        SoundManager::Instance().playSound(SoundManager::Sound::spring);
        soundPlayed = true;
    }
}
