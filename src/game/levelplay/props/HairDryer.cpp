/*
 * Subscribes to the scene's tap handler and switches the blower on when the dismissed prop is its
 * trigger. work and stop toggle the two objects, either of which may be unset.
 */
#include "game/levelplay/props/HairDryer.h"

#include "game/levelplay/props/ClickDismiss.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(HairDryer);

void HairDryer::start() {
    ClickDismiss::subscribeInScene(*this, [this](GameObject& o) { onItemClick(o); });
}

void HairDryer::onItemClick(GameObject& obj) {
    if (trigger == &obj) work();
}

void HairDryer::work() {
    if (effect) effect->setActive(true);
    if (particle) particle->setActive(true);
}

void HairDryer::stop() {
    if (effect) effect->setActive(false);
    if (particle) particle->setActive(false);
}
