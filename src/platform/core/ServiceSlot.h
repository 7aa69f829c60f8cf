#pragma once
// Where a service component is kept for its class's static accessor (`Instance()` or `instance()`).
// The slot does not own the component: it reads as empty once the component has been destroyed,
// so its owner needs no onDestroy to clear it, and a process-values reset empties it.
//
//     namespace { ServiceSlot<ASSDK> live; }
//     ASSDK* ASSDK::instance() { return live.get(); }
//     void ASSDK::awake() { if (!live.claimForRun(*this)) return; ... }
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"

template <class T>
class ServiceSlot {
public:
    T* get() const { return live_.get().get(); }

    // `service` is the one from now on (a scene's own service: the latest one made).
    void set(T& service) { live_ = Ref<T>(&service); }

    // A service for the whole run that scenes bring along: the first one made takes the slot and
    // is kept across scene loads; a later copy removes its object and answers false.
    bool claimForRun(T& candidate) {
        if (T* live = get(); live && live != &candidate) {
            GameObject::destroy(&candidate.gameObject());
            return false;
        }
        set(candidate);
        SceneManager::dontDestroyOnLoad(&candidate.gameObject());
        return true;
    }

    // A service made on first use: the component on an object of its own, kept across scene loads.
    T& make(std::string objectName) {
        GameObject* object = GameObject::create(std::move(objectName));
        SceneManager::dontDestroyOnLoad(object);
        T* service = object->addComponent<T>();
        set(*service);
        return *service;
    }

private:
    ProcessValue<Ref<T>> live_;
};
