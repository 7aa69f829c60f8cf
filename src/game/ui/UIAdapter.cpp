/*
 * Insets a rectangle at the top and bottom when it awakes on one exact screen size.
 */
#include "game/ui/UIAdapter.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/widgets/RectTransform.h"

REGISTER_COMPONENT(UIAdapter);

bool UIAdapter::isIphoneX() {
    const Vec2 size = Device::screenSize();
    return int(size.x) == NOTCHED_WIDTH && int(size.y) == NOTCHED_HEIGHT;
}

void UIAdapter::awake() {
    auto* rect = getComponent<RectTransform>();
    if (!rect || !isIphoneX()) return;
    // The vertical offsets are replaced, not added to: a top offset of -10 becomes -75. The
    // horizontal ones stay.
    rect->setOffsetMax({rect->offsetMax().x, -getTopCut()});
    rect->setOffsetMin({rect->offsetMin().x, getBottomCut()});
}
