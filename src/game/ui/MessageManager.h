#pragma once
// The process-wide publish/subscribe hub for changes of shared player state. Publishers store the
// new value first and then publish; handlers read it back. Delivery is synchronous.
//
//     MessageManager::instance().Subscribe(MessageManager::COIN_UPDATE, funsig<>(this,
//     &Coins::onCoinUpdate)); MessageManager::instance().Publish(MessageManager::STARS_UPDATE, sectionIndex);
//     // funsig<int> chain
//
// A binding is (target object, method) or a plain function; two bindings are equal when both are,
// so a subscriber unsubscribes with a new binding to the same method.
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

// Publishing to a chain of another signature.
class InvalidCastError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace messaging {
template <class R, class... A>
class Binding {
public:
    Binding() = default;
    Binding(std::nullptr_t) {}
    Binding(R (*fn)(A...)) {
        if (!fn) return;
        store(fn, typeid(void));
        target_ = nullptr;
        call_ = [](const Binding& b, A... args) -> R {
            return b.template load<R (*)(A...)>()(std::forward<A>(args)...);
        };
    }
    // `method` may be declared in a base class C of the target's class.
    template <class T, class C>
    requires std::is_base_of_v<C, T> Binding(T* target, R (C::*method)(A...)) {
        if (!target || !method) return;
        store(method, typeid(C));
        target_ = static_cast<C*>(target);
        call_ = [](const Binding& b, A... args) -> R {
            return (static_cast<C*>(b.target_)->*b.template load<R (C::*)(A...)>())(std::forward<A>(args)...);
        };
    }

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(A... args) const { return call_(*this, std::forward<A>(args)...); }
    bool operator==(const Binding& o) const {
        return target_ == o.target_ && owner_ == o.owner_ && method_ == o.method_;
    }

private:
    // Member function pointers are two words in the ABIs we build for.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class M>
    void store(M m, const std::type_info& owner) {
        static_assert(sizeof(M) <= sizeof(MethodBytes));
        std::memcpy(method_.data(), &m, sizeof m);
        owner_ = owner;
    }
    template <class M>
    M load() const {
        M m;
        std::memcpy(&m, method_.data(), sizeof m);
        return m;
    }

    void* target_ = nullptr;
    std::type_index owner_ = typeid(void);
    MethodBytes method_{};
    R (*call_)(const Binding&, A...) = nullptr;
};
}  // namespace messaging

// Handlers without a result, of zero to five arguments.
template <class... A>
class funsig : public messaging::Binding<void, A...> {
    static_assert(sizeof...(A) <= 5);

public:
    using messaging::Binding<void, A...>::Binding;
};

// Handlers with a result R, of zero to five arguments.
template <class R, class... A>
class funsigret : public messaging::Binding<R, A...> {
    static_assert(sizeof...(A) <= 5);

public:
    using messaging::Binding<R, A...>::Binding;
};

class MessageManager {
public:
    enum Event : int {
        STARS_UPDATE = 0,
        COIN_UPDATE = 1,
        HINT_UPDATE = 2,
        MAN_CHANGE = 3,
        NEW_LEVEL_PASSED = 4,
        MAN_PROMOTE_COIN_UNLOCK = 5,
        MAX = 6,
    };

    // The one hub, for the whole run.
    static MessageManager& instance();

    MessageManager();

    // Appends the listener to the event's chain; a listener of another signature than the chain's
    // throws std::invalid_argument and leaves the chain as it was. A null listener is ignored.
    template <class L>
    void Subscribe(Event signal, const L& listener) {
        if (!listener) return;
        auto& slot = _msgMap[index(signal)];
        if (!slot) slot = std::make_unique<Chain<L>>();
        auto* chain = dynamic_cast<Chain<L>*>(slot.get());
        if (!chain)
            throw std::invalid_argument("listener signature differs from the chain of event " +
                                        std::to_string(signal));
        chain->bindings.push_back(listener);
    }

    // Removes every occurrence of the listener; a chain left empty empties the slot.
    template <class L>
    void Unsubscribe(Event signal, const L& listener) {
        if (!listener) return;
        auto& slot = _msgMap[index(signal)];
        auto* chain = dynamic_cast<Chain<L>*>(slot.get());
        if (!chain) return;
        std::erase(chain->bindings, listener);
        if (chain->bindings.empty()) slot.reset();
    }

    // Calls every handler of the chain as it stood when the publication began. An empty slot does
    // nothing; a chain of another signature throws InvalidCastError before any handler runs.
    template <class... A>
    void Publish(Event signal, A... args) {
        auto bindings = chainOf<funsig<A...>>(signal);
        for (auto& b : bindings) b(args...);
    }

    // The result of the last handler; R{} for an empty slot.
    template <class R, class... A>
    R PublishRet(Event signal, A... args) {
        auto bindings = chainOf<funsigret<R, A...>>(signal);
        R result{};
        for (auto& b : bindings) result = b(args...);
        return result;
    }

private:
    struct ChainBase {
        virtual ~ChainBase() = default;
    };
    template <class L>
    struct Chain : ChainBase {
        std::vector<L> bindings;
    };

    static std::size_t index(Event signal);

    // A copy, so handlers that (un)subscribe do not change the publication under way.
    template <class L>
    std::vector<L> chainOf(Event signal) {
        auto& slot = _msgMap[index(signal)];
        if (!slot) return {};
        auto* chain = dynamic_cast<Chain<L>*>(slot.get());
        if (!chain)
            throw InvalidCastError("event " + std::to_string(signal) + " has handlers of another signature");
        return chain->bindings;
    }

    std::vector<std::unique_ptr<ChainBase>> _msgMap;
};
