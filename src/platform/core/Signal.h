#pragma once
// A list of callbacks. Listeners added or removed while it is being raised take effect from the
// next raise; a listener removed during a raise is not called afterwards in that raise.
#include <functional>
#include <memory>
#include <vector>

template <class... Args>
class Signal {
public:
    using Id = int;

    Id add(std::function<void(Args...)> fn) {
        listeners_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(fn), true}));
        return lastId_;
    }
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
    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }

    void raise(Args... args) {
        auto snapshot = listeners_;
        for (auto& e : snapshot)
            if (e->live) e->fn(args...);
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> fn;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
    Id lastId_ = 0;
};
