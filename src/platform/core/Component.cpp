/*
 * Forwards a component's queries to its owning object and turns changes of the enabled flag into
 * engine calls.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::name() const { return owner_->name(); }

bool Component::compareTag(std::string_view tag) const { return owner_->compareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroying_; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Under an inactive object only the flag changes; refreshActive activates the component later.
    if (!owner_->activeInHierarchy()) return;
    if (enabled)
        Engine::get().activate(this);
    else
        Engine::get().deactivate(this);
}
