#include "game/ui/ButtonBase.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/widgets/Button.h"

REGISTER_COMPONENT(ButtonBase);

void ButtonBase::start() {
    if (auto* button = getComponent<Button>())
        button->onClick.add([self = Ref<ButtonBase>(this)] {
            if (self) self->OnClick();
        });
}
