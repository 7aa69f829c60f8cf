#include "game/levelplay/props/Water.h"

#include "game/levelplay/Constants.h"
#include "game/levelplay/GameController.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider2D.h"

REGISTER_COMPONENT(Water);

void Water::start() { controller_ = GameObject::findObjectOfType<GameController>(); }

void Water::onTriggerEnter2D(Collider2D& other) {
    if (failed || finish || !other.compareTag(Constants::Tag::Tag_Man)) return;
    finish = true;
    if (controller_) controller_->onLevelComplete();
    if (!particlePrefab.empty()) SceneLoader::instantiate(particlePrefab, other.transform().position());
    SoundManager::Instance().playSound(SoundManager::Sound::jumpinwater);
}
