/*
 * Drives rewarded videos, interstitials and the rating prompt through the desktop host and checks
 * what is shown, when, and whether the reward arrives. A request made on AdsControl or ASSDK ends
 * at DesktopHost, which puts up an overlay; when a video pays, the reward comes back through the
 * callback subscribed under "Shop" and raises rewards. Time moves only when a test runs a frame or
 * advances the engine, so the checks fall at exact points of the countdown. The video mode comes
 * from an environment variable or from setVideoMode(), both process-wide, so the tests clear the
 * variable around their use of it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/AutomationDriver.h"
#include "app/HostCommands.h"
#include "game/ads/ASSDK.h"
#include "game/ads/AdsControl.h"
#include "platform/core/GameObject.h"
#include "platform/host/DesktopHost.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/widgets/Button.h"
#include "support/EngineFixture.h"

namespace {
// The whole path on the desktop: a screen asks the facade, the desktop host plays its video.
class HostBridgeTest : public EngineFixture {
protected:
    int rewards = 0;

    // The variable is unset first because a value inherited from the shell would change how videos
    // behave in every test here.
    HostBridgeTest() {
        ::unsetenv(DesktopHost::MODE_VARIABLE);
        GameObject::create("ASSDK")->addComponent<ASSDK>();
        GameObject::create("AdsControl")->addComponent<AdsControl>();
        AdsControl::subscribe(*GameObject::create("Shop"), [this](const std::string& from) {
            if (from == "Shop") ++rewards;
        });
    }

    // Asked anew for each check, since the overlay is gone once its video has ended, been closed
    // or been granted.
    HostOverlay* overlay() { return DesktopHost::instance()->overlay(); }
};

TEST_F(HostBridgeTest, AWatchedVideoPaysWhenItsCountdownEndsEvenWithTheGameStopped) {
    Time::setTimeScale(0);  // a dialog is up
    AdsControl::Instance()->showRewardVideo("Shop");
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->kind, "video");
    // Half a second before the end nothing is paid yet; the next step of 1.0 lands half a second
    // past it.
    engine().advance(DesktopHost::VIDEO_SECONDS - 0.5);
    EXPECT_EQ(rewards, 0);
    engine().advance(1.0);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(DesktopHost::instance()->hasPendingReward());
}

TEST_F(HostBridgeTest, AVideoClosedEarlyPaysNothing) {
    AdsControl::Instance()->showRewardVideo("Shop");
    EXPECT_EQ(overlay()->countdown->text, "3");
    engine().advance(1.0);
    EXPECT_EQ(overlay()->countdown->text, "2");
    ASSERT_TRUE(GameObject::find("HostOverlay/close")->getComponent<Button>()->click());
    // A full video length passes after the close, so a countdown still running in the background
    // would show up as a reward.
    engine().advance(DesktopHost::VIDEO_SECONDS);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(DesktopHost::instance()->grantPending());
}

TEST_F(HostBridgeTest, TheVideoModeDecidesWhetherAndWhenTheRewardComes) {
    struct Case {
        const char* env;
        std::optional<VideoMode> set;
        int afterOneFrame;
    } cases[] = {{nullptr, VideoMode::Instant, 1},
                 {"instant", std::nullopt, 1},
                 {"skip", std::nullopt, 0},
                 {nullptr, VideoMode::Skip, 0},
                 {"skip", VideoMode::Watch, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env ? c.env : "no env");
        rewards = 0;
        if (c.env)
            ::setenv(DesktopHost::MODE_VARIABLE, c.env, 1);
        else
            ::unsetenv(DesktopHost::MODE_VARIABLE);
        // An empty value leaves the choice to the environment variable; a set one is used in its
        // place.
        DesktopHost::setVideoMode(c.set);
        AdsControl::Instance()->showRewardVideo("Shop");
        frame();
        EXPECT_EQ(rewards, c.afterOneFrame);
        // Running past the end and closing what is left keeps one case's video from reaching into
        // the next.
        engine().advance(DesktopHost::VIDEO_SECONDS + 1);
        if (overlay()) overlay()->close();
    }
    ::unsetenv(DesktopHost::MODE_VARIABLE);
    LogCapture log;
    ::setenv(DesktopHost::MODE_VARIABLE, "sometimes", 1);
    // The last case left Watch set, which would satisfy the next check without the variable being
    // read at all.
    DesktopHost::setVideoMode(std::nullopt);
    EXPECT_EQ(DesktopHost::videoMode(), VideoMode::Watch);
    EXPECT_TRUE(log.contains("not watch, instant or skip"));
    ::unsetenv(DesktopHost::MODE_VARIABLE);
}

TEST_F(HostBridgeTest, TheDriverListsRequestsAndGrantsThePendingVideo) {
    AutomationDriver driver(engine());
    registerHostCommands(driver);
    ASSDK::instance()->upLoadData("tips_free", "1", "1");
    AdsControl::Instance()->showRewardVideo("Shop");
    Json granted = driver.execute(R"({"cmd": "grantVideo"})");
    EXPECT_EQ(granted["granted"], true);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(overlay());
    // The first grant used up the pending video, so a second one reports false and pays nothing
    // more.
    EXPECT_EQ(driver.execute(R"({"cmd": "grantVideo"})")["granted"], false);
    EXPECT_EQ(rewards, 1);
    Json calls = driver.execute(R"({"cmd": "hostCalls"})")["calls"];
    // The host receives the code "F" for the video, while the reward is still announced under
    // "Shop".
    EXPECT_EQ(calls, Json::parse(R"([{"op": "upLoadData", "args": ["tips_free", "1", "1"]},
                                     {"op": "showVideo", "args": ["F"]}])"));
}

TEST_F(HostBridgeTest, InterstitialsAndTheRatingPromptShowBrieflyButNeverOverAVideo) {
    ASSDK::instance()->showInsert("N");
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->kind, "interstitial");
    engine().advance(DesktopHost::INSERT_SECONDS + 0.1);
    EXPECT_FALSE(overlay());
    ASSDK::instance()->showRateUs();
    EXPECT_EQ(overlay()->kind, "rateUs");
    AdsControl::Instance()->showRewardVideo("Shop");
    // Requested while the video is up, this must neither replace it nor cost the player the
    // reward.
    ASSDK::instance()->showInsert("M");
    EXPECT_EQ(overlay()->kind, "video");
    engine().advance(DesktopHost::VIDEO_SECONDS + 0.1);
    EXPECT_EQ(rewards, 1);
    // Two interstitials, one rating prompt and one video: the interstitial that was not shown is
    // still recorded.
    EXPECT_EQ(DesktopHost::requests().size(), 4u);
}
}  // namespace
