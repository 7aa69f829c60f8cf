/*
 * Exercises the message bus through handlers that write their names into one shared list, which
 * the tests then compare with the expected order of calls. Compile-time checks first pin down
 * which handler and argument types an event accepts. The running tests cover order, removal, null
 * handlers, changes made during a publication, exceptions, destroyed components and a reset. The
 * bus is a single shared instance, so a subscription stays until it is removed, its component goes
 * or the process values are reset.
 */
#include "game/ui/MessageManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {
// Shared by the handlers below and emptied before each test. A test that publishes in several
// stages clears it in between, or the earlier entries would show up in the next comparison.
std::vector<std::string> calls;

// Records which object was called, and for events with a number also its value: object a receiving
// 4 leaves "a:4".
class Listener {
public:
    explicit Listener(std::string name) : name(std::move(name)) {}
    void onEvent() { calls.push_back(name); }
    void onIndex(int index) { calls.push_back(name + ":" + std::to_string(index)); }
    std::string name;
};

// A handler declared in a base class, bound through the derived object.
class DerivedListener : public Listener {
public:
    using Listener::Listener;
};

// A scene component listening to the bus.
class Display : public Component {
public:
    // Writes the same word for every instance, so the tests tell by the number of entries how many
    // components were reached.
    void onCoinUpdate() { calls.push_back("display"); }
};

void freeHandler(int index) { calls.push_back("free:" + std::to_string(index)); }

// Each event takes the handlers and the arguments of its own shape; anything else does not compile.
template <class Topic, class... Args>
concept Publishable = requires(MessageManager& bus, Topic topic, Args... args) {
    // The expression is only checked for validity and is not run; a call the bus does not accept
    // makes the concept false instead of breaking the build.
    bus.Publish(topic, args...);
};
// The template parameter Listener hides the class of that name inside this concept.
template <class Topic, class Listener>
concept Subscribable = requires(MessageManager& bus, Topic topic, Listener listener) {
    bus.Subscribe(topic, listener);
};
using StarsUpdate = decltype(MessageManager::STARS_UPDATE);
using CoinUpdate = decltype(MessageManager::COIN_UPDATE);
static_assert(Publishable<StarsUpdate, int>);
static_assert(!Publishable<StarsUpdate>);
// A long or a double would convert to int in an ordinary call, so this and the next line show that
// the bus demands the exact argument type.
static_assert(!Publishable<StarsUpdate, long>);
static_assert(!Publishable<StarsUpdate, double>);
static_assert(!Publishable<StarsUpdate, int, int>);
static_assert(Publishable<CoinUpdate>);
static_assert(!Publishable<CoinUpdate, int>);
static_assert(Subscribable<StarsUpdate, funsig<int>>);
// A plain function pointer is accepted next to funsig, provided it has the event's arguments.
static_assert(Subscribable<StarsUpdate, void (*)(int)>);
static_assert(!Subscribable<StarsUpdate, funsig<>>);
static_assert(!Subscribable<CoinUpdate, funsig<int>>);
static_assert(!Subscribable<CoinUpdate, void (*)(int)>);

class MessageManagerTest : public EngineFixture {
protected:
    void SetUp() override { calls.clear(); }

    MessageManager& bus() { return MessageManager::instance(); }
};

TEST_F(MessageManagerTest, HandlersRunInOrderOncePerSubscriptionAndUnsubscribeRemovesEveryCopy) {
    Listener a("a"), b("b");
    DerivedListener d("d");
    bus().Subscribe(MessageManager::HINT_UPDATE, funsig<>(&a, &Listener::onEvent));
    bus().Subscribe(MessageManager::HINT_UPDATE, funsig<>(&d, &Listener::onEvent));
    bus().Subscribe(MessageManager::HINT_UPDATE, funsig<>(&b, &Listener::onEvent));
    // The second subscription of the same binding is kept as a separate entry, so a is called
    // twice, at its own places in the order.
    bus().Subscribe(MessageManager::HINT_UPDATE, funsig<>(&a, &Listener::onEvent));
    bus().Publish(MessageManager::HINT_UPDATE);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "d", "b", "a"}));

    // A new binding to the same method of the same object is the same listener; other objects are not.
    calls.clear();
    bus().Unsubscribe(MessageManager::HINT_UPDATE, funsig<>(&a, &Listener::onEvent));
    bus().Publish(MessageManager::HINT_UPDATE);
    EXPECT_EQ(calls, (std::vector<std::string>{"d", "b"}));

    calls.clear();
    // The handler was bound as &Listener::onEvent. Naming it through the derived class gives the
    // same inherited method, so the removal must match.
    bus().Unsubscribe(MessageManager::HINT_UPDATE, funsig<>(&d, &DerivedListener::onEvent));
    bus().Unsubscribe(MessageManager::HINT_UPDATE, funsig<>(&b, &Listener::onEvent));
    bus().Publish(MessageManager::HINT_UPDATE);
    EXPECT_TRUE(calls.empty());

    // Plain functions are compared by themselves.
    bus().Subscribe(MessageManager::STARS_UPDATE, &freeHandler);
    bus().Subscribe(MessageManager::STARS_UPDATE, funsig<int>(&a, &Listener::onIndex));
    bus().Publish(MessageManager::STARS_UPDATE, 4);
    bus().Unsubscribe(MessageManager::STARS_UPDATE, &freeHandler);
    bus().Publish(MessageManager::STARS_UPDATE, 5);
    // The function and the method both get 4; after the function is removed, 5 reaches a alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"free:4", "a:4", "a:5"}));
}

TEST_F(MessageManagerTest, EventsWithoutListenersAndNullListenersDoNothing) {
    EXPECT_NO_THROW(bus().Publish(MessageManager::COIN_UPDATE));
    EXPECT_NO_THROW(bus().Unsubscribe(MessageManager::COIN_UPDATE, nullptr));
    bus().Subscribe(MessageManager::COIN_UPDATE, nullptr);
    Listener* none = nullptr;
    // A binding to a null object must count as no handler, or the publication below would call a
    // method through a null pointer.
    bus().Subscribe(MessageManager::COIN_UPDATE, funsig<>(none, &Listener::onEvent));
    bus().Publish(MessageManager::COIN_UPDATE);
    EXPECT_TRUE(calls.empty());
}

// The first handler removes b and adds c while the event is being delivered. That round still
// calls b and leaves out c; the next one calls c and no longer b.
TEST_F(MessageManagerTest, APublicationCallsTheChainAsItStoodWhenItBegan) {
    Listener b("b"), c("c");
    struct Rewirer {
        Listener* b;
        Listener* c;
        void onEvent() {
            calls.push_back("rewire");
            MessageManager::instance().Unsubscribe(MessageManager::MAN_CHANGE,
                                                   funsig<>(b, &Listener::onEvent));
            MessageManager::instance().Subscribe(MessageManager::MAN_CHANGE, funsig<>(c, &Listener::onEvent));
        }
    } rewirer{&b, &c};
    bus().Subscribe(MessageManager::MAN_CHANGE, funsig<>(&rewirer, &Rewirer::onEvent));
    bus().Subscribe(MessageManager::MAN_CHANGE, funsig<>(&b, &Listener::onEvent));

    bus().Publish(MessageManager::MAN_CHANGE);
    EXPECT_EQ(calls, (std::vector<std::string>{"rewire", "b"}));
    calls.clear();
    bus().Publish(MessageManager::MAN_CHANGE);
    EXPECT_EQ(calls, (std::vector<std::string>{"rewire", "c"}));
}

// The thrower stands between a and b, so the list shows both sides: a ran before the error and
// stays recorded, b is not reached.
TEST_F(MessageManagerTest, AnErrorInAHandlerReachesThePublisherAndStopsThatPublication) {
    Listener a("a"), b("b");
    struct Thrower {
        void onEvent() { throw std::runtime_error("handler failed"); }
    } thrower;
    bus().Subscribe(MessageManager::NEW_LEVEL_PASSED, funsig<>(&a, &Listener::onEvent));
    bus().Subscribe(MessageManager::NEW_LEVEL_PASSED, funsig<>(&thrower, &Thrower::onEvent));
    bus().Subscribe(MessageManager::NEW_LEVEL_PASSED, funsig<>(&b, &Listener::onEvent));
    EXPECT_THROW(bus().Publish(MessageManager::NEW_LEVEL_PASSED), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(MessageManagerTest, AComponentsSubscriptionEndsWithIt) {
    auto* gone = GameObject::create("gone")->addComponent<Display>();
    auto* kept = GameObject::create("kept")->addComponent<Display>();
    struct Destroyer {
        // The reference turns false once the component is gone, which lets the second publication
        // pass through this handler without touching it.
        Ref<Display> victim;
        void onEvent() {
            if (victim) GameObject::destroy(&victim->gameObject());
        }
    } destroyer{gone};
    // Must be subscribed before the two displays, since it has to mark its victim before the
    // victim's turn comes.
    bus().Subscribe(MessageManager::COIN_UPDATE, funsig<>(&destroyer, &Destroyer::onEvent));
    bus().Subscribe(MessageManager::COIN_UPDATE, funsig<>(gone, &Display::onCoinUpdate));
    bus().Subscribe(MessageManager::COIN_UPDATE, funsig<>(kept, &Display::onCoinUpdate));

    // Marked for destruction by an earlier handler of the same publication: not called any more.
    bus().Publish(MessageManager::COIN_UPDATE);
    EXPECT_EQ(calls, (std::vector<std::string>{"display"}));
    // The frame carries out the destruction, so the second publication tests a component that is
    // really gone, not just marked.
    frame();
    calls.clear();
    bus().Publish(MessageManager::COIN_UPDATE);
    EXPECT_EQ(calls, (std::vector<std::string>{"display"}));
}

TEST_F(MessageManagerTest, AResetEmptiesEverySlot) {
    Listener a("a");
    bus().Subscribe(MessageManager::COIN_UPDATE, funsig<>(&a, &Listener::onEvent));
    // The listener is still alive and was not unsubscribed, so an empty list can only come from
    // the reset.
    ProcessValues::resetAll();
    bus().Publish(MessageManager::COIN_UPDATE);
    EXPECT_TRUE(calls.empty());
}
}  // namespace
