/*
 * Feeds the target's x times factor.x to the SpriteCycle on the same object at each update and
 * takes its own local y from the target's y times factor.y; a target already set is kept over the
 * main camera.
 */
#include "game/levelplay/props/SpriteCycleParallax.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"

REGISTER_COMPONENT(SpriteCycleParallax);

void SpriteCycleParallax::awake() { spriteCicle = getComponent<SpriteCycle>(); }

void SpriteCycleParallax::start() {
    if (target) return;
    if (Camera* camera = Camera::main()) target = &camera->gameObject();
}

void SpriteCycleParallax::update() {
    if (!target || !spriteCicle) return;
    Vec2 followed = target->transform().position();
    spriteCicle->setPosition(followed.x * factor.x);
    transform().setLocalPosition({transform().localPosition().x, followed.y * factor.y});
}
