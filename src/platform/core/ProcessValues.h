#pragma once
// Process-wide values (the game's static fields and singletons) are declared through this one
// mechanism so that a test can put every one of them back to its first value with a single call.
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class ProcessValues {
public:
    // Registers a function that restores one value; called in reverse order of registration.
    static void onReset(std::function<void()> restore);
    // Puts every registered value back as a fresh process would have it.
    static void resetAll();
};

template <class T>
class ProcessValue {
public:
    // The arguments are kept to make the value again on reset, so T itself may be move-only.
    template <class... Args>
    explicit ProcessValue(Args&&... args) : value_(args...) {
        ProcessValues::onReset([this, saved = std::make_tuple(std::decay_t<Args>(args)...)] {
            value_ = std::make_from_tuple<T>(saved);
        });
    }
    ProcessValue(const ProcessValue&) = delete;
    ProcessValue& operator=(const ProcessValue&) = delete;

    T& get() { return value_; }
    const T& get() const { return value_; }
    T& operator*() { return value_; }
    T* operator->() { return &value_; }
    ProcessValue& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    operator const T&() const { return value_; }

private:
    T value_;
};
