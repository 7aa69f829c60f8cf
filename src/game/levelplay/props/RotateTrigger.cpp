/*
 * Listens to the scene's item clicks through ClickDismiss and enables the linked rotator, if there
 * is one, when the clicked object is the trigger.
 */
#include "game/levelplay/props/RotateTrigger.h"

#include "game/levelplay/props/ClickDismiss.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(RotateTrigger);

void RotateTrigger::start() {
    ClickDismiss::subscribeInScene(*this, [this](GameObject& o) { onItemClick(o); });
}

void RotateTrigger::onItemClick(GameObject& obj) {
    if (trigger == &obj) work();
}

void RotateTrigger::work() {
    if (rotate) rotate->setEnabled(true);
}
