/*
 * Switches the linked body to Dynamic when an entering collider carries the tag or its object is
 * in the trigger list; either is enough, and with an empty list the tag alone decides.
 */
#include "game/levelplay/props/SetDynamic.h"

#include <algorithm>

#include "game/levelplay/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider2D.h"

REGISTER_COMPONENT(SetDynamic);

bool SetDynamic::isTrigger(const GameObject& obj) const {
    return std::any_of(trigger.begin(), trigger.end(), [&](const Ref<GameObject>& t) { return t == &obj; });
}

void SetDynamic::onTriggerEnter2D(Collider2D& other) {
    if (!other.compareTag(Constants::Tag::Tag_Trigger_dynamic) && !isTrigger(other.gameObject())) return;
    if (rb) rb->setBodyType(RigidbodyType2D::Dynamic);
}
