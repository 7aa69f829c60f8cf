/*
 * Looks up the sprite named by `key` in the worn skin and puts it on the object's sprite renderer
 * and image, whichever it has, at start and again on each MAN_CHANGE.
 */
#include "game/characters/ManSkin.h"

#include "game/characters/ManStyleManager.h"
#include "game/ui/MessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Image.h"

REGISTER_COMPONENT(ManSkin);

void ManSkin::awake() {
    MessageManager::instance().Subscribe(MessageManager::MAN_CHANGE, funsig<>(this, &ManSkin::onManChange));
}

void ManSkin::start() { onManChange(); }

void ManSkin::onManChange() {
    const Sprite* sprite = ManStyleManager::instance().getSkinSprite(key);
    if (auto* sr = getComponent<SpriteRenderer>()) sr->sprite = sprite;
    if (auto* image = getComponent<Image>()) image->sprite = sprite;
}
