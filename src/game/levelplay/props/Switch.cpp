#include "game/levelplay/props/Switch.h"

#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(Switch);

void Switch::onTriggerEnter2D(Collider2D&) {
    // Several bodies may enter in one step; the switch is gone after the first.
    if (gameObject().isDestroying()) return;
    for (auto& block : switchObjs)
        if (block) block->dismiss();
    SoundManager::Instance().playSound(SoundManager::Sound::Switch);
    if (!particles.empty()) SceneLoader::instantiate(particles, transform().position());
    GameObject::destroy(&gameObject());
}
