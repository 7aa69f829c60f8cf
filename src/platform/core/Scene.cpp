/*
 * Owns the root objects of one scene through unique_ptr and hands them over whole.
 */
#include "platform/core/Scene.h"

#include <algorithm>

Scene::~Scene() = default;

GameObject* Scene::findRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

GameObject* Scene::adopt(std::unique_ptr<GameObject> object) {
    // Roots have no parent, and setScene runs before the push so the object already names this
    // scene when it becomes findable here.
    object->parent_ = nullptr;
    object->setScene(this);
    roots_.push_back(std::move(object));
    return roots_.back().get();
}

std::unique_ptr<GameObject> Scene::release(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Scene::clear() { roots_.clear(); }
