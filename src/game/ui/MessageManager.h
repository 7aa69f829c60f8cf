#pragma once
// The process-wide publish/subscribe hub for changes of shared player state. Publishers store the
// new value first and then publish; handlers read it back. Delivery is synchronous: when Publish
// returns, every handler has run, in the order of subscription, on the caller's thread.
//
//     auto& bus = MessageManager::instance();
//     bus.Subscribe(MessageManager::COIN_UPDATE, funsig<>(this, &Coins::onCoinUpdate));
//     bus.Publish(MessageManager::STARS_UPDATE, sectionIndex);
//
// Each event fixes the shape of its handlers (STARS_UPDATE carries the section index, the others
// nothing), so subscribing a handler of another shape, or publishing other arguments, does not
// compile.
//
// A binding is (target object, method) or a plain function; two bindings are equal when both are,
// so a subscriber may unsubscribe with a new binding to the same method. A binding to a method of
// a scene object (a component) ends with that object, as an owned Signal listener does: it is not
// called once the object is marked for destruction, and needs no Unsubscribe.
#include <concepts>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Object.h"

// A handler of no result and arguments A: a plain function or a method bound to its object.
template <class... A>
class funsig {
public:
    funsig() = default;
    funsig(std::nullptr_t) {}
    funsig(void (*fn)(A...)) {
        if (fn) call_ = std::make_shared<const Function>(fn);
    }
    // `method` may be declared in a base class C of the target's class.
    template <class T, class C>
    requires std::is_base_of_v<C, T> funsig(T* target, void (C::*method)(A...)) {
        if (target && method) call_ = std::make_shared<const Method<C>>(target, method, lifeOf(target));
    }

    explicit operator bool() const { return call_ != nullptr; }
    // False once the scene object whose method it calls is being destroyed.
    bool live() const { return call_ && call_->live(); }
    void operator()(A... args) const { call_->invoke(args...); }
    bool operator==(const funsig& o) const {
        return call_ == o.call_ || (call_ && o.call_ && call_->same(*o.call_));
    }

private:
    class Call {
    public:
        virtual ~Call() = default;
        virtual void invoke(A... args) const = 0;
        virtual bool same(const Call& other) const = 0;
        virtual bool live() const = 0;
    };

    class Function final : public Call {
    public:
        explicit Function(void (*fn)(A...)) : fn_(fn) {}
        void invoke(A... args) const override { fn_(args...); }
        bool same(const Call& other) const override {
            return typeid(other) == typeid(Function) && static_cast<const Function&>(other).fn_ == fn_;
        }
        bool live() const override { return true; }

    private:
        void (*fn_)(A...);
    };

    template <class C>
    class Method final : public Call {
    public:
        Method(C* target, void (C::*method)(A...), Ref<const Object> life)
            : target_(target), method_(method), tracked_(static_cast<bool>(life)), life_(std::move(life)) {}
        void invoke(A... args) const override { (target_->*method_)(args...); }
        bool same(const Call& other) const override {
            if (typeid(other) != typeid(Method)) return false;
            const auto& m = static_cast<const Method&>(other);
            return m.target_ == target_ && m.method_ == method_;
        }
        bool live() const override { return !tracked_ || (life_ && !life_->isDestroying()); }

    private:
        C* target_;
        void (C::*method_)(A...);
        bool tracked_;
        Ref<const Object> life_;
    };

    // Scene objects can tell when they are gone; other targets are the subscriber's to unsubscribe.
    template <class T>
    static Ref<const Object> lifeOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return Ref<const Object>(target);
        else
            return {};
    }

    std::shared_ptr<const Call> call_;
};

class MessageManager {
public:
    enum class Event : int {
        STARS_UPDATE = 0,
        COIN_UPDATE = 1,
        HINT_UPDATE = 2,
        MAN_CHANGE = 3,
        NEW_LEVEL_PASSED = 4,
        MAN_PROMOTE_COIN_UNLOCK = 5,
        MAX = 6,  // the number of events
    };

    // An event together with the shape of its handlers.
    template <Event E, class L>
    struct Topic {
        using Listener = L;
    };

    // The section whose stored stars rose.
    static constexpr Topic<Event::STARS_UPDATE, funsig<int>> STARS_UPDATE{};
    static constexpr Topic<Event::COIN_UPDATE, funsig<>> COIN_UPDATE{};
    static constexpr Topic<Event::HINT_UPDATE, funsig<>> HINT_UPDATE{};
    static constexpr Topic<Event::MAN_CHANGE, funsig<>> MAN_CHANGE{};
    static constexpr Topic<Event::NEW_LEVEL_PASSED, funsig<>> NEW_LEVEL_PASSED{};
    static constexpr Topic<Event::MAN_PROMOTE_COIN_UNLOCK, funsig<>> MAN_PROMOTE_COIN_UNLOCK{};

    // The one hub, for the whole run.
    static MessageManager& instance();

    // Appends the listener to the event's chain; subscribing it twice calls it twice. A null
    // listener is ignored.
    template <Event E, class L>
    void Subscribe(Topic<E, L> signal, const std::type_identity_t<L>& listener) {
        if (!listener) return;
        auto& chain = chainOf(signal);
        dropEnded(chain);
        chain.push_back(listener);
    }

    // Removes every occurrence of the listener.
    template <Event E, class L>
    void Unsubscribe(Topic<E, L> signal, const std::type_identity_t<L>& listener) {
        if (!listener) return;
        auto& chain = chainOf(signal);
        std::erase_if(chain, [&](const L& b) { return b == listener || !b.live(); });
    }

    // Calls every handler of the chain as it stood when the publication began. An error raised in
    // a handler reaches the publisher, and the handlers after it are not called.
    template <Event E, class... A, class... Args>
    requires std::same_as<funsig<A...>, funsig<std::remove_cvref_t<Args>...>>
    void Publish(Topic<E, funsig<A...>> signal, Args&&... args) {
        auto& chain = chainOf(signal);
        dropEnded(chain);
        if (chain.empty()) return;
        const auto bindings = chain;
        for (const auto& b : bindings)
            if (b.live()) b(args...);
    }

private:
    template <class T>
    struct Slot {
        std::vector<typename T::Listener> chain;
    };
    template <class... T>
    using Slots = std::tuple<Slot<std::remove_cv_t<T>>...>;

    template <Event E, class L>
    std::vector<L>& chainOf(Topic<E, L>) {
        return std::get<Slot<Topic<E, L>>>(_msgMap).chain;
    }
    template <class L>
    static void dropEnded(std::vector<L>& chain) {
        std::erase_if(chain, [](const L& b) { return !b.live(); });
    }

    // One chain per event, of its event's handler shape.
    Slots<decltype(STARS_UPDATE), decltype(COIN_UPDATE), decltype(HINT_UPDATE), decltype(MAN_CHANGE),
          decltype(NEW_LEVEL_PASSED), decltype(MAN_PROMOTE_COIN_UNLOCK)>
        _msgMap;
};
