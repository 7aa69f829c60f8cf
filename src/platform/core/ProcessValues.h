#pragma once
// Process-wide values (the game's static fields and singletons, the engine's own state) are declared
// through this one mechanism, for two reasons:
//  - a test can put every ProcessValue back to its first value with a single call;
//  - a thread can run an engine of its own: while a ProcessValues::ThreadSet lives on a thread, that
//    thread sees its own copy of every value, made on first use as a new process would have it.
//    Threads without a set (the main thread) share the process's copies, as before.
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class ProcessValues {
public:
    // Registers a function that restores one value; called in reverse order of registration.
    static void onReset(std::function<void()> restore);
    // Puts every registered value back as a fresh process would have it (the calling thread's copies
    // while it has a set).
    static void resetAll();

    // Gives the thread that makes it values of its own until it is destroyed; the values it made go
    // with it, the last made first. Sets nest: the innermost one is seen.
    class ThreadSet {
    public:
        ThreadSet();
        ~ThreadSet();
        ThreadSet(const ThreadSet&) = delete;
        ThreadSet& operator=(const ThreadSet&) = delete;

        void* find(std::size_t slot) const { return slot < bySlot_.size() ? bySlot_[slot] : nullptr; }
        void* add(std::size_t slot, std::shared_ptr<void> value);

    private:
        std::vector<void*> bySlot_;
        std::vector<std::pair<std::size_t, std::shared_ptr<void>>>
            made_;  // slot and value, in the order made
        ThreadSet* outer_;
    };
    // The calling thread's innermost set; null when it uses the process's copies.
    static ThreadSet* threadSet() { return current_; }
    // A number of its own for each value, by which sets find their copy.
    static std::size_t newSlot();

private:
    static inline thread_local ThreadSet* current_ = nullptr;
};

// A process-wide value that resetAll leaves alone: the engine's own state, which the engine puts
// back itself when one is made, and caches tied to a device.
template <class T>
class ProcessState {
public:
    // The arguments are kept to make the value again for each thread set.
    template <class... Args>
    explicit ProcessState(Args&&... args)
        : value_(args...),
          slot_(ProcessValues::newSlot()),
          make_([saved = std::make_tuple(std::decay_t<Args>(args)...)] {
              return std::apply(
                  [](const auto&... a) { return std::shared_ptr<void>(std::make_shared<T>(a...)); }, saved);
          }) {}
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    T& get() {
        ProcessValues::ThreadSet* set = ProcessValues::threadSet();
        if (!set) return value_;
        void* mine = set->find(slot_);
        return *static_cast<T*>(mine ? mine : set->add(slot_, make_()));
    }
    const T& get() const { return const_cast<ProcessState*>(this)->get(); }
    T& operator*() { return get(); }
    T* operator->() { return &get(); }
    ProcessState& operator=(T v) {
        get() = std::move(v);
        return *this;
    }
    operator const T&() const { return get(); }
    template <class U>
    bool operator==(const U& other) const {
        return get() == other;
    }

private:
    T value_;
    std::size_t slot_;
    std::function<std::shared_ptr<void>()> make_;
};

// A process-wide value that resetAll puts back to its first value.
template <class T>
class ProcessValue : public ProcessState<T> {
public:
    // The arguments are kept to make the value again on reset, so T itself may be move-only.
    template <class... Args>
    explicit ProcessValue(Args&&... args) : ProcessState<T>(args...) {
        ProcessValues::onReset([this, saved = std::make_tuple(std::decay_t<Args>(args)...)] {
            this->get() = std::make_from_tuple<T>(saved);
        });
    }
    using ProcessState<T>::operator=;
};
