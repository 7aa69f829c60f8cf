/*
 * Listens to the scene's tap handler from start on and hides its object at the first dismissal,
 * whichever prop it was.
 */
#include "game/levelplay/props/FirstUserGuideHand.h"

#include "game/levelplay/props/ClickDismiss.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(FirstUserGuideHand);

void FirstUserGuideHand::start() {
    ClickDismiss::subscribeInScene(*this, [this](GameObject& clickable) { onItemClick(clickable); });
}

void FirstUserGuideHand::onItemClick(GameObject&) { gameObject().setActive(false); }
