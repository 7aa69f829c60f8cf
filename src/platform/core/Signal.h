#pragma once
// A list of callbacks. Listeners added or removed while it is being raised take effect from the
// next raise; a listener removed during a raise is not called afterwards in that raise.
//
// A listener added with an owner belongs to it and ends with it: from the moment the owner (a
// component or an object) is marked for destruction the listener is not called again, and it is
// dropped from the list. Components subscribe this way and need no remove of their own:
//
//     button->onClick.add(*this, [this] { OnClick(); });
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"

template <class... Args>
class Signal {
public:
    using Id = int;

    Id add(std::function<void(Args...)> fn) { return insert(std::move(fn), nullptr); }
    Id add(const Object& owner, std::function<void(Args...)> fn) { return insert(std::move(fn), &owner); }
    void remove(Id id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->live = false;
                listeners_.erase(it);
                return;
            }
    }
    void clear() {
        for (auto& e : listeners_) e->live = false;
        listeners_.clear();
    }
    // Listeners that a raise would call.
    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](const auto& e) { return e->callable(); }));
    }
    bool empty() const { return size() == 0; }

    void raise(Args... args) {
        dropEnded();
        auto snapshot = listeners_;
        for (auto& e : snapshot)
            if (e->callable()) e->fn(args...);
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> fn;
        bool owned;
        Ref<const Object> owner;
        bool live = true;

        bool callable() const { return live && (!owned || (owner && !owner->isDestroying())); }
    };

    Id insert(std::function<void(Args...)> fn, const Object* owner) {
        // Listeners of owners that are gone leave here too, so a rarely raised signal does not
        // collect them over scene loads.
        dropEnded();
        listeners_.push_back(std::make_shared<Entry>(
            Entry{++lastId_, std::move(fn), owner != nullptr, Ref<const Object>(owner)}));
        return lastId_;
    }
    void dropEnded() {
        std::erase_if(listeners_, [](const auto& e) {
            if (e->callable()) return false;
            e->live = false;
            return true;
        });
    }

    std::vector<std::shared_ptr<Entry>> listeners_;
    Id lastId_ = 0;
};
