#pragma once
// One-shot timers: call back once after a number of seconds on the scaled or the real clock, which
// every call names. Every timer belongs to a component and is dropped, without calling back, once
// that component is marked for destruction. Timers are advanced after the frame's updates.
//
//     Timers::after(*this, CONFIRM_TIME, Clock::Scaled, [this] { confirm(); });
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"

class Timers : public EngineSystem {
public:
    using Id = std::uint64_t;

    // Calls `fn` once `seconds` have passed on `clock`, counted from now. Ids are never 0.
    static Id after(Component& owner, float seconds, Clock clock, std::function<void()> fn);
    // Drops a pending timer; unknown or finished ids are ignored.
    static void cancel(Id id);

    // Named delayed calls; a name may be pending several times, and cancelling drops all of them.
    static void invoke(Component& owner, std::string name, float seconds, Clock clock,
                       std::function<void()> fn);
    static void cancelInvoke(Component& owner, std::string_view name);
    static void cancelAll(Component& owner);
    static bool isInvoking(const Component& owner, std::string_view name);

    // Engine side.
    static constexpr int ORDER = 100;
    int order() const override { return ORDER; }
    void afterUpdate() override;
    void objectDeleted(GameObject& object) override;

private:
    struct Timer {
        Id id;
        const Component* owner;
        Ref<Component> ownerRef;
        std::string name;
        Clock clock;
        double startedAt;
        float seconds;
        std::function<void()> fn;
        bool dead = false;
    };

    static Timers& instance();
    Id add(Component& owner, std::string name, float seconds, Clock clock, std::function<void()> fn);
    template <class Pred>
    void cancelWhere(Pred pred);
    bool orphaned(const Timer& t) const;

    // Timers are held by pointer so that a callback adding timers cannot move the one running.
    std::vector<std::unique_ptr<Timer>> timers_;
    Id lastId_ = 0;
};
