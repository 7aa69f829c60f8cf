/*
 * Turns a collision with a thorn-tagged object into a sound and the balloon's destruction.
 */
#include "game/levelplay/props/Balloon.h"

#include "game/levelplay/Constants.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collision2D.h"

REGISTER_COMPONENT(Balloon);

void Balloon::onCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(Constants::Tag::Tag_Thorn)) return;
    // Another thorn contact may arrive while destruction is pending; this keeps the sound from
    // playing twice.
    if (gameObject().isDestroying()) return;
    SoundManager::Instance().playSound(SoundManager::Sound::ballon);
    GameObject::destroy(&gameObject());
}
