#pragma once
// The root objects of one loaded scene (or of the objects kept across loads).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();

    const std::string& name() const { return name_; }
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t i) const { return roots_[i].get(); }
    GameObject* findRoot(std::string_view name) const;

    // Calls fn(GameObject&) for every object of the scene, roots in order, parents first.
    template <class Fn>
    void visit(Fn&& fn) {
        for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->visit(fn);
    }

    // Takes ownership of a root object.
    GameObject* adopt(std::unique_ptr<GameObject> object);
    // Gives up a root object (it is moving elsewhere).
    std::unique_ptr<GameObject> release(GameObject* object);
    // Destroys every object now (scene unload).
    void clear();

private:
    friend class GameObject;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};
