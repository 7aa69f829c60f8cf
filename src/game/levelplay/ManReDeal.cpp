/*
 * Walks the objects below the man once, in awake, shifting the drawing order of sprites and
 * particle systems and attaching the components that go with them.
 */
#include "game/levelplay/ManReDeal.h"

#include "game/characters/ManSkin.h"
#include "game/characters/ManStyleManager.h"
#include "game/levelplay/props/RealTimeParticle.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

REGISTER_COMPONENT(ManReDeal);

void ManReDeal::awake() {
    GameObject& root = gameObject();
    for (std::size_t i = 0; i < root.childCount(); ++i)
        root.child(i)->visit([this](GameObject& o) {
            if (auto* sr = o.getComponent<SpriteRenderer>()) {
                // Added rather than assigned, so the parts keep their order among themselves: 3
                // with a base of 100 becomes 103.
                sr->sortingOrder += baseOrder;
                const std::string key = sr->sprite ? ManStyleManager::partKey(sr->sprite->path()) : "";
                // A renderer without a sprite, or with one that yields no part key, keeps its own
                // look.
                if (!key.empty()) o.addComponent<ManSkin>()->key = key;
            }
            if (auto* ps = o.getComponent<ParticleSystem>()) {
                ps->sortingOrder += baseOrder;
                o.addComponent<RealTimeParticle>();
            }
        });
}
