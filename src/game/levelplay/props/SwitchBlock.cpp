#include "game/levelplay/props/SwitchBlock.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Tween.h"

REGISTER_COMPONENT(SwitchBlock);

void SwitchBlock::dismiss() {
    auto* sprite = gameObject().getComponentInChildren<SpriteRenderer>(true);
    auto* box = getComponent<BoxCollider2D>();
    float w0 = sprite ? sprite->size.x : (box ? box->size().x : 0);
    float h = sprite ? sprite->size.y : (box ? box->size().y : 0);
    float oy = box ? box->offset().y : 0;
    Ref<SpriteRenderer> spriteRef = sprite;
    Ref<BoxCollider2D> boxRef = box;
    Tweens::value(gameObject(), w0, 0, SHRINK_TIME,
                  [this, spriteRef, boxRef, h, oy](float x) {
                      if (spriteRef) {
                          spriteRef->size = {x, h};
                          // A sprite on a child is centred, so it moves with the collider's centre.
                          if (&spriteRef->gameObject() != &gameObject())
                              spriteRef->transform().setLocalPosition(
                                  {x * 0.5f, spriteRef->transform().localPosition().y});
                      }
                      if (boxRef) {
                          boxRef->setSize({x, h});
                          boxRef->setOffset({x * 0.5f, oy});
                      }
                  })
        .setScaled()
        .onComplete([this] { GameObject::destroy(&gameObject()); });
}
