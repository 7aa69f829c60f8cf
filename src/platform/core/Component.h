#pragma once
// A behaviour attached to a GameObject. The engine calls its steps in this order: awake (when its
// object is first active in the hierarchy), onEnable, start (once, before its first update), then
// fixedUpdate / update / lateUpdate while it is enabled and active, onDisable, onDestroy.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

class GameObject;
class Transform;
class ComponentType;
class Collider2D;
class Joint2D;
struct Collision2D;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool compareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The registered type, or null for an unregistered component class.
    const ComponentType* type() const { return type_; }

    template <class T>
    T* getComponent() const;

    // Increases whenever the component stops being active and enabled, so work that belongs to one
    // active period (routines) can tell that it has ended.
    std::uint32_t activationEpoch() const { return epoch_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics notifications, delivered after the physics step to the collider object's components.
    virtual void onTriggerEnter2D(Collider2D& other) {}
    virtual void onTriggerStay2D(Collider2D& other) {}
    virtual void onTriggerExit2D(Collider2D& other) {}
    virtual void onCollisionEnter2D(const Collision2D& collision) {}
    virtual void onCollisionExit2D(const Collision2D& collision) {}
    virtual void onJointBreak2D(Joint2D& joint) {}
    // A particle of `system`'s particle system hit a collider of this object.
    virtual void onParticleCollision(GameObject& system) {}

private:
    friend class GameObject;
    friend class Engine;
    friend class TypeRegistry;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable delivered and onDisable not yet
    std::uint32_t epoch_ = 0;
    std::size_t slot_ = 0;  // index in the engine's component list
};
