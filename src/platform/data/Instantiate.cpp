/*
 * Clones a tree of objects in two passes. copyTree makes the objects and components and records
 * each original with its copy in a CloneMap; the registered fields are copied once the whole tree
 * exists, so that the map given to each field already holds every copy. An engine batch stays open
 * from the first object made to the last field copied.
 */
#include "platform/data/Instantiate.h"

#include "platform/core/Engine.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"

namespace {
struct Pair {
    const Component* original;
    Component* copy;
};

GameObject* copyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                     std::vector<Pair>& pairs) {
    GameObject* copy = GameObject::create(original.name(), parent);
    map.add(&original, copy);
    copy->setTag(original.tag());
    if (!original.activeSelf()) copy->setActive(false);
    Transform& t = copy->transform();
    t.setLocalPosition(original.transform().localPosition());
    t.setLocalRotation(original.transform().localRotation());
    t.setLocalScale(original.transform().localScale());
    for (auto& c : original.components()) {
        // A component being destroyed is left out, as such children are below, and gets no entry
        // in the map.
        if (c->isDestroying()) continue;
        const ComponentType* type = c->type();
        if (!type) {
            Log::error("instantiate: " + original.path() +
                       " has a component of an unregistered type; not copied");
            continue;
        }
        Component* made = copy->addComponent(type->create(), type);
        made->setEnabled(c->enabled());
        map.add(c.get(), made);
        pairs.push_back({c.get(), made});
    }
    for (std::size_t i = 0; i < original.childCount(); ++i)
        if (!original.child(i)->isDestroying()) copyTree(*original.child(i), copy, map, pairs);
    return copy;
}
}  // namespace

GameObject* instantiate(const GameObject& original, GameObject* parent) {
    Engine& engine = Engine::get();
    engine.beginBatch();
    CloneMap map;
    std::vector<Pair> pairs;
    GameObject* copy = copyTree(original, parent, map, pairs);
    // The type needs no null test here: copyTree puts no component without one in `pairs`.
    for (auto& [from, to] : pairs)
        for (auto& field : from->type()->fields) field->copy(*from, *to, map);
    engine.endBatch();
    return copy;
}

GameObject* instantiate(const GameObject& original, Vec2 position, GameObject* parent) {
    Engine& engine = Engine::get();
    engine.beginBatch();
    // The inner call opens and closes a batch of its own; the outer one is still open, so the
    // position is set before the last endBatch.
    GameObject* copy = instantiate(original, parent);
    copy->transform().setPosition(position);
    engine.endBatch();
    return copy;
}
