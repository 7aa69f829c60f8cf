/*
 * Keeps sprite and collider at one width through setWidth, which start uses to fit a child sprite
 * to the collider and dismiss calls from a tween until the width is zero and the block is
 * destroyed.
 */
#include "game/levelplay/props/SwitchBlock.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Tween.h"

REGISTER_COMPONENT(SwitchBlock);

void SwitchBlock::start() {
    auto* sprite = gameObject().getComponentInChildren<SpriteRenderer>(true);
    auto* box = getComponent<BoxCollider2D>();
    if (sprite && box && &sprite->gameObject() != &gameObject())
        setWidth(box->size().x, box->size().y, box->offset().y);
}

void SwitchBlock::setWidth(float x, float h, float oy) {
    if (auto* sprite = gameObject().getComponentInChildren<SpriteRenderer>(true)) {
        sprite->size = {x, h};
        // A sprite on the block's own object is not moved, as that would carry the collider along
        // with it.
        if (&sprite->gameObject() != &gameObject()) sprite->transform().setLocalPosition({x * 0.5f, oy});
    }
    if (auto* box = getComponent<BoxCollider2D>()) {
        box->setSize({x, h});
        // An offset of half the width holds the left edge at the origin: width 4 is centred at 2,
        // width 1 at 0.5.
        box->setOffset({x * 0.5f, oy});
    }
}

void SwitchBlock::dismiss() {
    auto* sprite = gameObject().getComponentInChildren<SpriteRenderer>(true);
    auto* box = getComponent<BoxCollider2D>();
    // Height and vertical offset are read once here, since the tween changes only the width.
    float w0 = sprite ? sprite->size.x : (box ? box->size().x : 0);
    float h = sprite ? sprite->size.y : (box ? box->size().y : 0);
    float oy = box ? box->offset().y : 0;
    Tweens::value(gameObject(), w0, 0, SHRINK_TIME, [this, h, oy](float x) { setWidth(x, h, oy); })
        .setClock(Clock::Scaled)
        .onComplete([this] { GameObject::destroy(&gameObject()); });
}
