/*
 * Copies sortingOrder to the line once, at start; a later change of the field does not reach it.
 */
#include "game/levelplay/props/LineLayer.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/LineRenderer.h"

REGISTER_COMPONENT(LineLayer);

void LineLayer::start() {
    if (auto* line = getComponent<LineRenderer>()) line->sortingOrder = sortingOrder;
}
