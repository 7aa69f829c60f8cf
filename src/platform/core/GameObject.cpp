/*
 * Keeps the object tree: creation, lookup, activation, reparenting and marking for destruction. A
 * unique_ptr in the parent's child list or the scene's root list owns each attached object, and
 * reparenting moves that pointer between lists. activeInHierarchy_ caches activeSelf_ combined
 * with the ancestors' state, so setActive and setParent both end in refreshActive, which has the
 * engine activate or deactivate components. Destroying only sets flags and queues with the engine,
 * which deletes later in flushDestroyed.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// The clears are explicit because members are destroyed in reverse order of declaration, which
// would delete components_ before children_.
GameObject::~GameObject() {
    // Children first, then components, so nothing outlives the object it hangs from.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
        // A new object has activeSelf_ set and no components yet, so its parent's state can be
        // copied without telling the engine.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        SceneManager::activeScene().adopt(std::move(object));
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

void GameObject::destroy(GameObject* object) {
    // The flag check keeps an object from being queued twice. markDestroying flags the whole
    // subtree, so a later destroy of a descendant does nothing.
    if (object && !object->destroying_) Engine::get().markDestroyed(object);
}

void GameObject::destroy(Component* component) {
    if (component && !component->isDestroying()) Engine::get().markDestroyed(component);
}

bool GameObject::visitActive(const std::function<bool(GameObject&)>& fn) {
    auto walk = [&](auto& self, GameObject& o) -> bool {
        // Returning false here skips the whole subtree but lets the walk go on with the next
        // sibling.
        if (!o.activeInHierarchy_ || o.destroying_) return false;
        if (fn(o)) return true;
        // Indexing stays valid if fn adds children and the vector reallocates.
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            if (self(self, *o.children_[i])) return true;
        return false;
    };
    for (Scene* scene : {&SceneManager::activeScene(), &SceneManager::persistentScene()})
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            if (walk(walk, *scene->root(i))) return true;
    return false;
}

GameObject* GameObject::find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    if (nameOrPath.find('/') == std::string_view::npos) {
        // The assignment yields a non-null pointer, hence true, which stops the walk at the first
        // match.
        visitActive([&](GameObject& o) { return o.name_ == nameOrPath && (found = &o); });
        return found;
    }
    auto slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (Scene* scene : {&SceneManager::activeScene(), &SceneManager::persistentScene()})
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            GameObject* root = scene->root(i);
            if (root->name_ != rootName || !root->activeInHierarchy_) continue;
            // findChild also accepts inactive objects, so the result is checked; if it fails, the
            // next root with the same name is tried.
            GameObject* o = root->findChild(nameOrPath.substr(slash + 1));
            if (o && o->activeInHierarchy_ && !o->destroying_) return o;
        }
    return nullptr;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent, so its own flag decides.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Flags first for the whole subtree, then the components hear of it, parents first.
    std::vector<GameObject*> changed;
    auto mark = [&](auto& self, GameObject& o, bool parentOn) -> void {
        bool on = parentOn && o.activeSelf_;
        // An unchanged object ends the descent: a child switched off by its own flag stays
        // inactive, and so does everything below it.
        if (on == o.activeInHierarchy_) return;
        o.activeInHierarchy_ = on;
        changed.push_back(&o);
        for (auto& c : o.children_) self(self, *c, on);
    };
    mark(mark, *this, parentActive);
    Engine& engine = Engine::get();
    for (GameObject* o : changed)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            // Fetched by index on each pass, since a callback such as awake may add components and
            // reallocate the list.
            Component* c = o->components_[i].get();
            if (now)
                engine.activate(c);
            else
                engine.deactivate(c);
        }
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    // Refusing the object itself and its own descendants keeps the tree free of cycles.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // The world pose is read before detaching, while the old parent link still stands.
    Vec2 pos = transform_.position();
    float rot = transform_.rotation();
    Vec2 scale = transform_.lossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_)
        parent_->detachChild(this, self);
    else if (scene_)
        self = scene_->release(this);
    if (!self) return;

    if (parent) {
        parent_ = parent;
        setScene(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        // A null parent gets this far only for an object that had a parent, and detachChild leaves
        // scene_ alone, so it becomes a root of the scene it was in.
        scene_->adopt(std::move(self));
    }
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        // World scale 2 under a parent of scale 4 gives local scale 0.5. On an axis where the
        // parent's scale is 0, the world value is kept to avoid dividing by zero.
        Vec2 ps = parent ? parent->transform_.lossyScale() : Vec2{1, 1};
        transform_.setLocalScale(
            {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y});
    } else {
        transform_.touch();
    }
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

// Hands ownership to the caller through out, which stays untouched when child is not in the list.
bool GameObject::detachChild(GameObject* child, std::unique_ptr<GameObject>& out) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return false;
    out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    return true;
}

int GameObject::siblingIndex() const {
    if (!parent_) {
        if (scene_)
            for (std::size_t i = 0; i < scene_->rootCount(); ++i)
                if (scene_->root(i) == this) return static_cast<int>(i);
        return 0;
    }
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // Clamped after removal, so the index counts the remaining siblings: with A, B, C, moving A to
    // 1 gives B, A, C, and 9 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
}

// Takes the first match at each level without backtracking into later siblings of the same name.
// For "a/b" it finds a, then b below it; an empty path returns this object.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part && !c->destroying_) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

// An object is not its own child, which is why setParent tests for itself separately.
bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Component* GameObject::addComponent(std::unique_ptr<Component> component, const ComponentType* type) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->type_ = type;
    // Owner, type and list entry must be in place before componentAdded, which may run awake and
    // onEnable at once when no batch is open.
    components_.push_back(std::move(component));
    Engine::get().componentAdded(raw);
    return raw;
}

void GameObject::markDestroying() {
    destroying_ = true;
    for (auto& c : components_) c->destroying_ = true;
    for (auto& c : children_) c->markDestroying();
}

// Every object stores its own scene pointer, so the whole subtree has to follow.
void GameObject::setScene(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setScene(scene);
}
