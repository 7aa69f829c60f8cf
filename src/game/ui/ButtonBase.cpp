/*
 * Routes a widget's click to the virtual OnClick, which ButtonHandler overrides to call a method
 * by name on another object.
 */
#include "game/ui/ButtonBase.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/widgets/Button.h"

REGISTER_COMPONENT(ButtonBase);
REGISTER_COMPONENT(ButtonHandler);

void ButtonBase::start() {
    if (auto* button = getComponent<Button>()) button->onClick.add(*this, [this] { OnClick(); });
}

void ButtonHandler::OnClick() {
    // The first component whose call succeeds ends the search; a missing target or handler ends in
    // the log.
    if (GameObject* t = target.get())
        for (auto& c : t->components())
            if (c->type() && !c->isDestroying() && c->type()->call(*c, handler)) return;
    Log::error(gameObject().path() + ": no handler \"" + handler + "\" on " +
               (target ? target->path() : std::string("no target")));
}
