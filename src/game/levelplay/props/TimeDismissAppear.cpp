/*
 * Deactivates the object on a click and has a scaled timer activate it again once disAppearTime
 * has passed.
 */
#include "game/levelplay/props/TimeDismissAppear.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(TimeDismissAppear);

void TimeDismissAppear::onClick() {
    gameObject().setActive(false);
    Timers::after(*this, disAppearTime, Clock::Scaled, [this] { gameObject().setActive(true); });
}
