/*
 * Listens to the scene's taps and switches this object's body to dynamic when the tapped object is
 * the trigger.
 */
#include "game/levelplay/props/AdhesiveTrigger.h"

#include "game/levelplay/props/ClickDismiss.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Rigidbody2D.h"

REGISTER_COMPONENT(AdhesiveTrigger);

void AdhesiveTrigger::start() {
    // Returning here means no subscription is made at all.
    if (!trigger) return;
    ClickDismiss::subscribeInScene(*this, [this](GameObject& o) { onItemClick(o); });
}

void AdhesiveTrigger::onItemClick(GameObject& obj) {
    if (trigger != &obj) return;
    if (auto* body = getComponent<Rigidbody2D>()) body->setBodyType(RigidbodyType2D::Dynamic);
}
