#pragma once
// Process-wide values (the game's static fields and singletons) are declared through this one
// mechanism so that a test can put every one of them back to its first value with a single call.
#include <functional>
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
    template <class... Args>
    explicit ProcessValue(Args&&... args) : initial_(std::forward<Args>(args)...), value_(initial_) {
        ProcessValues::onReset([this] { value_ = initial_; });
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
    T initial_;
    T value_;
};
