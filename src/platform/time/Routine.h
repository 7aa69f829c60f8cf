#pragma once
// Routines: multi-step sequences written as C++20 coroutines that wait between their steps.
//
//     Routine fade() {
//         co_await WaitSeconds{1, Clock::Scaled};   // game time: stands still at time scale 0
//         co_await WaitSeconds{0.2f, Clock::Real};  // real time
//         co_await WaitFrames{1};                   // resumes in the next frame
//         co_await *request;  // anything with `bool isDone() const`, by reference or shared_ptr
//         co_await other();   // runs another routine to its end
//     }
//     Routines::start(*this, fade());
//
// A routine belongs to a component: it is stopped (its frame destroyed, so its locals are released)
// when the component stops being active and enabled or is destroyed. Routines resume after the
// frame's updates, in the order they were started.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"

struct WaitFrames {
    int frames;
};
// Seconds on the clock the wait names (there is no default: each wait says which it counts on).
struct WaitSeconds {
    WaitSeconds(float seconds, Clock clock) : seconds(seconds), clock(clock) {}
    float seconds;
    Clock clock;
};

// An operation a routine can wait for, such as an HTTP request polled by the frame loop.
template <class T>
concept Awaitable = requires(const T& op) {
    { op.isDone() } -> std::convertible_to<bool>;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Waits of zero frames or seconds, and operations already done, do not suspend.
    struct Wait {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct Child;

    struct promise_type {
        std::function<bool()> until;  // the pending wait; empty: none
        Handle child;                 // the routine being awaited, owned by its Child in this frame
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }

        Wait await_transform(WaitFrames wait);
        Wait await_transform(WaitSeconds wait);
        Child await_transform(Routine&& routine);
        template <Awaitable Op>
        Wait await_transform(const Op& op) {
            if (op.isDone()) return {true};
            until = [&op] { return op.isDone(); };
            return {false};
        }
        template <Awaitable Op>
        Wait await_transform(std::shared_ptr<Op> op) {
            if (op->isDone()) return {true};
            until = [op = std::move(op)] { return op->isDone(); };
            return {false};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

private:
    friend class Routines;
    explicit Routine(Handle handle) : handle_(handle) {}
    // Resumes the innermost routine whose wait is over; true once this routine has ended.
    static bool step(Handle handle);

    Handle handle_;
};

// Starts the awaited routine at once; the awaiting one resumes when it ends.
struct Routine::Child {
    Routine routine;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const;
};

inline Routine::Child Routine::promise_type::await_transform(Routine&& routine) {
    return Child{std::move(routine)};
}

class Routines : public EngineSystem {
public:
    using Id = std::uint64_t;

    // Runs `routine` up to its first wait now. An owner that is not active in the hierarchy (or is
    // being destroyed) starts nothing: 0 is returned and an error line says so.
    static Id start(Component& owner, Routine routine);
    static void stop(Id id);
    static void stopAll(Component& owner);
    static bool isRunning(Id id);

    // Engine side.
    static constexpr int ORDER = 110;
    int order() const override { return ORDER; }
    void afterUpdate() override;
    void objectDeleted(GameObject& object) override;

private:
    struct Entry {
        Id id;
        const Component* owner;
        Ref<Component> ownerRef;
        std::uint32_t epoch;
        Routine routine;
        bool resuming = false;
        bool ended = false;
    };

    static Routines& instance();
    static bool ownerLive(const Entry& e);
    void run(Entry& e);
    void end(Entry& e);

    // Held by pointer: a routine may start others while it runs.
    std::vector<std::unique_ptr<Entry>> entries_;
    Id lastId_ = 0;
};
