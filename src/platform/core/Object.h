#pragma once
// The base of everything that lives in a scene and can be destroyed, and the weak handles that
// read as gone once it has been.
#include <memory>

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<char>& lifeToken() const { return life_; }
    // Marked for destruction at the end of this frame.
    bool isDestroying() const { return destroying_; }

protected:
    friend class GameObject;
    friend class Engine;
    bool destroying_ = false;

private:
    std::shared_ptr<char> life_;
};

// A handle that does not keep its target alive and reads as null after the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) life_ = target->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> life_;
};
