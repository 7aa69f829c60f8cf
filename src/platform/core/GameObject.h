#pragma once
// A scene object: a name, a tag, an active flag, a transform, ordered children and components.
// Objects are owned by their parent (or their scene, at the root) and destroyed at the end of the
// frame in which destroy() is called.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

class Scene;

class GameObject : public Object {
public:
    // Makes an object under `parent`, or at the root of the active scene.
    static GameObject* create(std::string name, GameObject* parent = nullptr);
    // Marks an object (and its subtree) or a component for destruction at the end of the frame.
    static void destroy(GameObject* object);
    static void destroy(Component* component);

    // The active object with this name, or with this path ("a/b/c": a root, then children).
    static GameObject* find(std::string_view nameOrPath);
    // Calls fn for every active object of the active scene, then of the kept objects, until it
    // returns true.
    static bool visitActive(const std::function<bool(GameObject&)>& fn);
    template <class T>
    static T* findObjectOfType();
    template <class T>
    static std::vector<T*> findObjectsOfType();

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (null: the root of its scene), at the end of its children.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return children_[index].get(); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // A descendant by relative path ("a/b"), active or not.
    GameObject* findChild(std::string_view path) const;
    // "root/child/grandchild".
    std::string path() const;
    Scene* scene() const { return scene_; }
    bool isChildOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T* addComponent(Args&&... args);
    // Adds an already made component (used by the loader and cloning).
    Component* addComponent(std::unique_ptr<Component> component, const ComponentType* type);

    template <class T>
    T* getComponent() const;
    template <class T>
    void getComponents(std::vector<T*>& out) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls fn(GameObject&) for this object and every descendant, parents first.
    template <class Fn>
    void visit(Fn&& fn);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Transform;

    explicit GameObject(std::string name);
    void refreshActive(bool parentActive);
    void markDestroying();
    void setScene(Scene* scene);
    bool detachChild(GameObject* child, std::unique_ptr<GameObject>& out);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_{*this};
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
struct ComponentTypeOf {
    // Set when T is registered (TypeRegistry); null for unregistered classes.
    static inline const ComponentType* type = nullptr;
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
    return static_cast<T*>(
        addComponent(std::make_unique<T>(std::forward<Args>(args)...), ComponentTypeOf<T>::type));
}

template <class T>
T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& c : children_)
        if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto self = const_cast<GameObject*>(this);
    self->visit([&](GameObject& o) {
        if (includeInactive || o.activeInHierarchy()) o.getComponents(out);
    });
    return out;
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class Fn>
void GameObject::visit(Fn&& fn) {
    fn(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
}

template <class T>
T* GameObject::findObjectOfType() {
    T* found = nullptr;
    visitActive([&](GameObject& o) { return (found = o.getComponent<T>()) != nullptr; });
    return found;
}

template <class T>
std::vector<T*> GameObject::findObjectsOfType() {
    std::vector<T*> out;
    visitActive([&](GameObject& o) {
        o.getComponents(out);
        return false;
    });
    return out;
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}
