#include "game/characters/ManSkin.h"

#include "game/characters/ManStyleManager.h"
#include "game/ui/MessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"

REGISTER_COMPONENT(ManSkin);

void ManSkin::awake() {
    MessageManager::instance().Subscribe(MessageManager::MAN_CHANGE, funsig<>(this, &ManSkin::onManChange));
}

void ManSkin::start() { onManChange(); }

void ManSkin::onManChange() {
    if (auto* sr = getComponent<SpriteRenderer>())
        sr->sprite = ManStyleManager::instance().getSkinSprite(key);
}
