#include "game/ui/MessageManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ProcessValues.h"

namespace {
std::vector<std::string> calls;

class Listener {
public:
    explicit Listener(std::string name) : name(std::move(name)) {}
    void onEvent() { calls.push_back(name); }
    void onIndex(int index) { calls.push_back(name + ":" + std::to_string(index)); }
    int onAsk(int x) { return x * factor; }
    std::string name;
    int factor = 1;
};

// A handler declared in a base class, bound through the derived object.
class DerivedListener : public Listener {
public:
    using Listener::Listener;
};

void freeHandler(int index) { calls.push_back("free:" + std::to_string(index)); }

class MessageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        ProcessValues::resetAll();
        calls.clear();
    }
    void TearDown() override { ProcessValues::resetAll(); }

    MessageManager& bus() { return MessageManager::instance(); }
};

TEST_F(MessageManagerTest, HandlersRunInOrderOncePerSubscriptionAndUnsubscribeRemovesEveryCopy) {
    Listener a("a"), b("b");
    DerivedListener d("d");
    bus().Subscribe(MessageManager::HINT_UPDATE, funsig<>(&a, &Listener::onEvent));
    bus().Subscribe(MessageManager::HINT_UPDATE, funsig<>(&d, &Listener::onEvent));
    bus().Subscribe(MessageManager::HINT_UPDATE, funsig<>(&b, &Listener::onEvent));
    bus().Subscribe(MessageManager::HINT_UPDATE, funsig<>(&a, &Listener::onEvent));
    bus().Publish(MessageManager::HINT_UPDATE);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "d", "b", "a"}));

    // A new binding to the same method of the same object is the same listener; other objects are not.
    calls.clear();
    bus().Unsubscribe(MessageManager::HINT_UPDATE, funsig<>(&a, &Listener::onEvent));
    bus().Publish(MessageManager::HINT_UPDATE);
    EXPECT_EQ(calls, (std::vector<std::string>{"d", "b"}));

    calls.clear();
    bus().Unsubscribe(MessageManager::HINT_UPDATE, funsig<>(&d, &DerivedListener::onEvent));
    bus().Unsubscribe(MessageManager::HINT_UPDATE, funsig<>(&b, &Listener::onEvent));
    // The emptied slot takes a chain of any signature again.
    bus().Subscribe(MessageManager::HINT_UPDATE, funsig<int>(&freeHandler));
    bus().Publish(MessageManager::HINT_UPDATE, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"free:4"}));
}

TEST_F(MessageManagerTest, EventsWithoutListenersAndNullListenersDoNothing) {
    EXPECT_NO_THROW(bus().Publish(MessageManager::COIN_UPDATE));
    EXPECT_NO_THROW(bus().Publish(MessageManager::COIN_UPDATE, 1, std::string("x")));
    EXPECT_NO_THROW(bus().Unsubscribe(MessageManager::COIN_UPDATE, funsig<>(nullptr)));
    bus().Subscribe(MessageManager::COIN_UPDATE, funsig<>(nullptr));
    Listener* none = nullptr;
    bus().Subscribe(MessageManager::COIN_UPDATE, funsig<>(none, &Listener::onEvent));
    // Still empty: a publication of any signature is a no-op.
    EXPECT_NO_THROW(bus().Publish(MessageManager::COIN_UPDATE, 2.5));
}

TEST_F(MessageManagerTest, SignatureMismatchesFailWithoutRunningOrChangingAnything) {
    Listener level("level");
    bus().Subscribe(MessageManager::STARS_UPDATE, funsig<int>(&level, &Listener::onIndex));

    EXPECT_THROW(bus().Publish(MessageManager::STARS_UPDATE), InvalidCastError);
    EXPECT_THROW(bus().Publish(MessageManager::STARS_UPDATE, 1L), InvalidCastError);
    EXPECT_THROW(bus().Publish(MessageManager::STARS_UPDATE, 1, 2), InvalidCastError);
    EXPECT_THROW(bus().PublishRet<int>(MessageManager::STARS_UPDATE, 1), InvalidCastError);
    EXPECT_TRUE(calls.empty());

    Listener other("other");
    EXPECT_THROW(bus().Subscribe(MessageManager::STARS_UPDATE, funsig<>(&other, &Listener::onEvent)),
                 std::invalid_argument);
    bus().Publish(MessageManager::STARS_UPDATE, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"level:2"}));
}

TEST_F(MessageManagerTest, EventsOutsideTheRangeFail) {
    Listener a("a");
    const funsig<> listener(&a, &Listener::onEvent);
    for (auto signal : {MessageManager::MAX, static_cast<MessageManager::Event>(-1),
                        static_cast<MessageManager::Event>(100)}) {
        SCOPED_TRACE(static_cast<int>(signal));
        EXPECT_THROW(bus().Publish(signal), std::out_of_range);
        EXPECT_THROW(bus().Publish(signal, 3), std::out_of_range);
        EXPECT_THROW(bus().PublishRet<int>(signal), std::out_of_range);
        EXPECT_THROW(bus().Subscribe(signal, listener), std::out_of_range);
        EXPECT_THROW(bus().Unsubscribe(signal, listener), std::out_of_range);
        // A null listener returns before the check.
        EXPECT_NO_THROW(bus().Subscribe(signal, funsig<>(nullptr)));
        EXPECT_NO_THROW(bus().Unsubscribe(signal, funsig<>(nullptr)));
    }
}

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

TEST_F(MessageManagerTest, HandlersWithResultsAndSeveralArguments) {
    EXPECT_EQ(bus().PublishRet<int>(MessageManager::MAN_PROMOTE_COIN_UNLOCK, 5), 0);

    Listener twice("twice"), thrice("thrice");
    twice.factor = 2;
    thrice.factor = 3;
    bus().Subscribe(MessageManager::MAN_PROMOTE_COIN_UNLOCK, funsigret<int, int>(&twice, &Listener::onAsk));
    bus().Subscribe(MessageManager::MAN_PROMOTE_COIN_UNLOCK, funsigret<int, int>(&thrice, &Listener::onAsk));
    EXPECT_EQ(bus().PublishRet<int>(MessageManager::MAN_PROMOTE_COIN_UNLOCK, 5), 15);
    // The result family is its own signature.
    EXPECT_THROW(bus().Publish(MessageManager::MAN_PROMOTE_COIN_UNLOCK, 5), InvalidCastError);

    struct Five {
        std::string seen;
        void onAll(int i, std::string s, double d, bool b, char c) {
            seen = std::to_string(i) + s + std::to_string(d) + (b ? "T" : "F") + c;
        }
    } five;
    bus().Subscribe(MessageManager::MAN_CHANGE,
                    funsig<int, std::string, double, bool, char>(&five, &Five::onAll));
    bus().Publish(MessageManager::MAN_CHANGE, 1, std::string("s"), 0.5, true, 'z');
    EXPECT_EQ(five.seen, "1s0.500000Tz");
}

TEST_F(MessageManagerTest, AResetEmptiesEverySlot) {
    Listener a("a");
    bus().Subscribe(MessageManager::COIN_UPDATE, funsig<>(&a, &Listener::onEvent));
    ProcessValues::resetAll();
    bus().Publish(MessageManager::COIN_UPDATE, 7);
    EXPECT_TRUE(calls.empty());
}
}  // namespace
