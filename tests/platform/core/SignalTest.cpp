/*
 * Checks how a signal's listeners end. A listener added with an owner is dropped once that owner,
 * or an object above it, is marked for destruction, even in the middle of a raise; one added
 * without an owner stays.
 */
#include "platform/core/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {
class Listening : public Component {};

class SignalTest : public EngineFixture {};

TEST_F(SignalTest, AnOwnedListenerEndsWhenItsOwnerIsMarkedForDestruction) {
    Signal<int> signal;
    std::vector<std::string> heard;
    GameObject* screen = GameObject::create("screen");
    auto* part = GameObject::create("part", screen)->addComponent<Listening>();
    auto* other = GameObject::create("other")->addComponent<Listening>();
    signal.add([&](int) { heard.push_back("plain"); });
    signal.add(*other, [&](int n) {
        heard.push_back("other");
        if (n == 1) GameObject::destroy(screen);  // during the raise: the later listener is skipped
    });
    signal.add(*part, [&](int) { heard.push_back("part"); });
    signal.add(*screen, [&](int) { heard.push_back("screen"); });
    EXPECT_EQ(signal.size(), 4u);

    signal.raise(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "other", "part", "screen"}));
    heard.clear();
    // The value 1 makes the second listener destroy the screen, so part, a component on the
    // screen's child, and the screen itself are both skipped.
    signal.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "other"}));
    // A component below the destroyed object goes with it; the list keeps only what may be called.
    EXPECT_EQ(signal.size(), 2u);
    // Now the objects are really deleted, and the raise must not reach them.
    frame();
    heard.clear();
    signal.raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "other"}));
}
}  // namespace
