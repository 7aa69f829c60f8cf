/*
 * Shifts the man's drawables and listed particle systems by baseLayer once, at start, keeping
 * their order relative to each other.
 */
#include "game/levelplay/ManSortLayer.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Drawable.h"

REGISTER_COMPONENT(ManSortLayer);

void ManSortLayer::start() {
    for (Drawable* d : gameObject().getComponentsInChildren<Drawable>(true)) d->sortingOrder += baseLayer;
    for (auto& system : ps)
        if (system)
            if (auto* d = system->getComponent<Drawable>()) d->sortingOrder += baseLayer;
}
