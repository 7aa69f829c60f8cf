/*
 * Taps at world points and checks which props are dismissed, who is told, and when useless taps
 * bring up a banner. The fixture's listener records the names of dismissed props, so a test can
 * tell a lasting dismissal from a prop that only hides for a while. A tap can also start a man's
 * countdown and, in hint mode, set stopped time going again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PropsTestSupport.h"
#include "game/hints/HintHelpter.h"
#include "game/levelplay/props/ClickDismiss.h"
#include "game/levelplay/props/TimeDismissAppear.h"
#include "game/levelplay/props/UselessClickHint.h"

namespace {

class ClickDismissTest : public PropsTest {
protected:
    ClickDismissTest() {
        GameObject* banner = GameObject::create("banner");
        // The tests measure the banner's slide from this height of 5.
        banner->transform().setPosition({0, 5});
        hint = banner->addComponent<UselessClickHint>();
        taps = GameObject::create("ClickDismiss")->addComponent<ClickDismiss>();
        taps->uselessClickHint = hint;
        taps->onDismiss.add([this](GameObject& prop) { dismissed.push_back(prop.name()); });
    }

    UselessClickHint* hint = nullptr;
    ClickDismiss* taps = nullptr;
    std::vector<std::string> dismissed;
};

TEST_F(ClickDismissTest, ThreeUselessTapsWithinTwoSecondsShowTheBannerOnce) {
    // The wall has no clickable tag, so a tap on it hits something yet dismisses nothing, which is
    // what counts as useless.
    box("wall", {0, 0}, {10, 10});
    tap({1, 1});
    runFor(0.5);
    tap({1, 1});
    tap({1, 1});
    EXPECT_EQ(taps->uselessClickCount, 3);
    EXPECT_TRUE(hint->showed);
    // The extra 0.1 s puts the check after the end of the slide.
    runFor(UselessClickHint::ANIM_TIME + 0.1);
    EXPECT_NEAR(hint->transform().position().y, 5 - UselessClickHint::SLIDE, 1e-4);

    // Two seconds of game time later it slides back and may show again.
    runFor(UselessClickHint::SHOW_TIME + UselessClickHint::ANIM_TIME);
    EXPECT_FALSE(hint->showed);
    EXPECT_NEAR(hint->transform().position().y, 5, 1e-4);
    EXPECT_EQ(taps->uselessClickCount, 0);
}

TEST_F(ClickDismissTest, UselessTapsSpreadOverSevenSecondsAndTapsOnNothingShowNoBanner) {
    box("wall", {0, 0}, {2, 2});
    // With 3.5 s between taps, the first and third are about 7 s apart, so three never fall within
    // two seconds.
    for (int i = 0; i < 3; ++i) {
        tap({0, 0});
        runFor(3.5);
    }
    for (int i = 0; i < 3; ++i) tap({4, 4});  // outside every collider
    EXPECT_FALSE(hint->showed);
    // The old taps have lapsed, and the taps that met no collider added nothing.
    EXPECT_EQ(taps->uselessClickCount, 0);
}

TEST_F(ClickDismissTest, AWallMetBeforeThePropCountsAsUselessAndThePropStillGoes) {
    box("wall", {0, 0}, {10, 10});  // made first: the point query meets it first
    GameObject* prop = box("block", {0, 0}, {1, 1}, Constants::Tag::Tag_Clickable);
    // The man stands far to the side, so the tap cannot land on him.
    Man* man = makeMan({30, 0});
    frame();
    tap({0, 0});
    EXPECT_FALSE(prop->activeSelf());
    // One tap does both things: the wall is counted and the search still goes on to the prop
    // behind it.
    EXPECT_EQ(taps->uselessClickCount, 1);
    EXPECT_EQ(dismissed, std::vector<std::string>{"block"});
    EXPECT_TRUE(man->hasStartCountdown);
}

TEST_F(ClickDismissTest, InHintModeOnlyTheExpectedPropTakesTheTap) {
    GameObject* wrong = box("wrong", {-2, 0}, {1, 1}, Constants::Tag::Tag_Clickable);
    GameObject* right = box("right", {2, 0}, {1, 1}, Constants::Tag::Tag_Clickable);
    auto* hints = GameObject::create("HintHelpter")->addComponent<HintHelpter>();
    hints->isInHint = true;
    hints->hintObj = {right};
    frame();
    Time::setTimeScale(0);  // the step waits for its tap

    tap({-2, 0});
    EXPECT_TRUE(wrong->activeSelf());
    EXPECT_EQ(taps->uselessClickCount, 0);
    EXPECT_TRUE(dismissed.empty());
    // The wrong tap must leave time stopped; the expected one below sets the scale back to 1.
    EXPECT_EQ(Time::timeScale(), 0);

    tap({2, 0});
    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(dismissed, std::vector<std::string>{"right"});
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(ClickDismissTest, APropThatComesBackHidesLightsTheFuseAndTellsNoListener) {
    GameObject* prop = box("door", {0, 0}, {1, 1}, Constants::Tag::Tag_Clickable);
    prop->addComponent<TimeDismissAppear>()->disAppearTime = 2;
    Man* man = makeMan({30, 0});
    frame();
    tap({0, 0});
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_TRUE(dismissed.empty());
    EXPECT_TRUE(man->hasStartCountdown);
    // The two waits lie on either side of disAppearTime: hidden at about 1.8 s after the tap, back
    // by 2.1 s.
    runFor(1.8);
    EXPECT_FALSE(prop->activeSelf());
    runFor(0.3);
    EXPECT_TRUE(prop->activeSelf());
}

TEST_F(ClickDismissTest, AListenerOfADestroyedComponentIsNotCalled) {
    GameObject* prop = box("block", {0, 0}, {1, 1}, Constants::Tag::Tag_Clickable);
    GameObject* owner = GameObject::create("owner");
    int heard = 0;
    // The subscription is bound to the owner's component, so destroying the owner has to end it.
    ClickDismiss::subscribeInScene(*owner->addComponent<TimeDismissAppear>(), [&](GameObject&) { ++heard; });
    GameObject::destroy(owner);
    // Lets the destruction take effect before the tap.
    frame();
    tap({0, 0});
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_EQ(heard, 0);
}

}  // namespace
