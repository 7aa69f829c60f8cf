/*
 * Follows a rewarded video from a screen's request to its reward, with a recording host in place
 * of the real one. A request names a code; the facade turns it into a placement group and passes
 * it through the bridge to the host, which keeps the reply until the test calls it. The result
 * reaches the listeners on the next frame, carrying the code of the latest request, and each
 * listener decides whether that code is its own. The bridge's other requests, the statistics and
 * the video button are checked through the same recorded list.
 */
#include "game/ads/AdsControl.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "game/ads/ASSDK.h"
#include "game/ads/ButtonVideo.h"
#include "game/ads/HostStats.h"
#include "platform/core/GameObject.h"
#include "platform/host/HostChannel.h"
#include "platform/log/Log.h"
#include "platform/widgets/Button.h"
#include "support/EngineFixture.h"

namespace {
// A host that keeps every request and the way to answer it.
struct RecordingHost : HostChannel::Host {
    struct Request {
        std::string operation;
        std::vector<std::string> args;
        HostChannel::Reply reply;
    };
    // Points at the fixture's list, because the channel takes ownership of the host and the test
    // still needs to read what it recorded.
    std::vector<Request>* requests;
    explicit RecordingHost(std::vector<Request>& out) : requests(&out) {}
    void request(const std::string& operation, const std::vector<std::string>& args,
                 HostChannel::Reply reply) override {
        // Nothing is answered here. The reply is kept, so a test chooses when it arrives, in which
        // order, and how many times.
        requests->push_back({operation, args, std::move(reply)});
    }
};

class AdsControlTest : public EngineFixture {
protected:
    std::vector<RecordingHost::Request> requests;
    std::vector<std::pair<std::string, std::string>> heard;  // (listener, code it acted on)

    // The host is installed before the bridge and the facade exist, so a request from either of
    // them is recorded.
    AdsControlTest() {
        HostChannel::setHost(std::make_unique<RecordingHost>(requests));
        GameObject::create("ASSDK")->addComponent<ASSDK>();
        GameObject::create("AdsControl")->addComponent<AdsControl>();
    }

    // A screen that acts only on its own code, as every listener does.
    GameObject* listen(const std::string& screen, const std::string& code) {
        GameObject* object = GameObject::create(screen);
        // The name and the code are captured by value, as the listener is called long after this
        // function has returned.
        AdsControl::subscribe(*object, [this, screen, code](const std::string& from) {
            if (from == code) heard.emplace_back(screen, from);
        });
        return object;
    }

    // Answers the recorded request with that index, then runs one frame, since a reply alone does
    // not reach the listeners. Calling it again for the same index delivers another result; an
    // index not yet recorded throws.
    void earn(std::size_t request) {
        requests.at(request).reply("");
        frame();
    }
};

TEST_F(AdsControlTest, CodesMapToPlacementGroupsExactly) {
    // Matching is exact: "hint" has a group, while "HINT" and "Spin " with its trailing space do
    // not count as the codes they resemble. In every row the call still returns true and sends one
    // request.
    const std::pair<const char*, const char*> table[] = {
        {"DailyReward", "A"}, {"timeGoldTripple", "A"},
        {"hint", "B"},        {"Spin", "C"},
        {"SpinAgain", "D"},   {"lotteryTripple", "E"},
        {"Shop", "F"},        {"Promote_manUI", "F"},
        {"CollectStar", "G"}, {"Promote_dialog", ""},
        {"Win", ""},          {"Fail", ""},
        {"spin", ""},         {"HINT", ""},
        {"Spin ", ""},        {"", ""},
    };
    for (auto [code, group] : table) {
        // Emptied for each row, so that index 0 is the request of the code under test.
        requests.clear();
        LogCapture log;
        EXPECT_TRUE(AdsControl::Instance()->showRewardVideo(code));
        ASSERT_EQ(requests.size(), 1u) << code;
        EXPECT_EQ(requests[0].operation, "showVideo");
        EXPECT_EQ(requests[0].args, std::vector<std::string>{group}) << code;
        EXPECT_TRUE(log.contains(std::string("show video ad: ") + group));
    }
}

TEST_F(AdsControlTest, TheRewardCarriesTheLatestRequestsCode) {
    // Two listeners with different codes show which of the two requests the reward is credited to.
    listen("lottery", "Spin");
    listen("hint button", "hint");
    AdsControl::Instance()->showRewardVideo("Spin");
    AdsControl::Instance()->showRewardVideo("hint");
    earn(0);  // the first video's reward arrives after the second request
    EXPECT_EQ(heard, (decltype(heard){{"hint button", "hint"}}));
    // A second result is a second reward.
    earn(0);
    // The same reply was called twice and the hint button heard it both times; a request is not
    // used up by its first result.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AdsControlTest, AnUnknownOrMiscasedCodeRewardsNoScreen) {
    listen("lottery", "Spin");
    int anyReward = 0;
    // This listener accepts any code, which shows that the reward is still sent out; it is the
    // screens' own comparison that drops it.
    AdsControl::subscribe(*GameObject::create("unlock counter"), [&](const std::string&) { ++anyReward; });
    for (const char* code : {"Spinn", "spin"}) {
        AdsControl::Instance()->showRewardVideo(code);
        // Requests pile up over the loop, so the newest is the last.
        earn(requests.size() - 1);
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(anyReward, 2);
}

TEST_F(AdsControlTest, ResultsReachTheGameOnlyFromTheFrameLoop) {
    listen("shop", "Shop");
    AdsControl::Instance()->showRewardVideo("Shop");
    // The reply is called from another thread, as a host may do. Joining it first makes sure the
    // result has already arrived when the list is found empty, so it is waiting for the frame and
    // not still on its way.
    std::thread hostThread([&] { requests[0].reply("ok"); });
    hostThread.join();
    EXPECT_TRUE(heard.empty());
    frame();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AdsControlTest, BothListenersOfASharedCodeAreRewarded) {
    listen("skin screen", "Promote_manUI");
    GameObject* winDialog = listen("win dialog", "Promote_manUI");
    AdsControl::Instance()->showRewardVideo("Promote_manUI");
    earn(0);
    // One result gives one entry for each listener, since both compare with the same code.
    EXPECT_EQ(heard.size(), 2u);
    // A screen gone before the reward does not hear it.
    GameObject::destroy(winDialog);
    // The second result adds one entry, from 2 to 3, as the skin screen alone is left to hear it.
    earn(0);
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard.back().first, "skin screen");
}

TEST_F(AdsControlTest, LaterCopiesOfTheBridgeAndTheFacadeRemoveThemselves) {
    ASSDK* bridge = ASSDK::instance();
    AdsControl* facade = AdsControl::Instance();
    bool called = false;
    // Leaves a video pending across the arrival of the copies, to be answered at the end.
    bridge->showVideo([&] { called = true; }, "C");
    // Neither value is what a new bridge would be expected to hold: showInsertNumber starts at 1,
    // so finding 0 later shows that the first bridge and its state were kept.
    bridge->showInsertNumber = 0;
    bridge->showInsertNumber3 = 5;
    GameObject::create("ASSDK")->addComponent<ASSDK>();
    GameObject::create("AdsControl")->addComponent<AdsControl>();
    frame();
    EXPECT_EQ(GameObject::findObjectsOfType<ASSDK>().size(), 1u);
    EXPECT_EQ(GameObject::findObjectsOfType<AdsControl>().size(), 1u);
    EXPECT_EQ(ASSDK::instance(), bridge);
    EXPECT_EQ(AdsControl::Instance(), facade);
    EXPECT_EQ(bridge->showInsertNumber, 0);
    EXPECT_EQ(bridge->showInsertNumber3, 5);
    // The pending callback still runs, so the copies neither replaced nor cleared it.
    earn(0);
    EXPECT_TRUE(called);
}

TEST_F(AdsControlTest, AnEarlierVideosResultCallsTheLatestCallback) {
    std::vector<std::string> calls;
    // The bridge holds a single callback, and the second request overwrites the first while that
    // video is still unanswered.
    ASSDK::instance()->showVideo([&] { calls.push_back("first"); }, "A");
    ASSDK::instance()->showVideo([&] { calls.push_back("second"); }, "B");
    earn(0);
    earn(1);
    // Both results go to the second callback. It is not cleared after its first call either, or
    // the second result would find nothing to run.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "second"}));
}

TEST_F(AdsControlTest, BridgeRequestsCarryTheirArgumentsInOrder) {
    ASSDK& sdk = *ASSDK::instance();
    // The starting values of the counters, read before any request is made.
    EXPECT_EQ(sdk.showInsertNumber, 1);
    EXPECT_EQ(sdk.showInsertNumber2, 0);
    LogCapture log;
    sdk.showInsert("M");
    sdk.showBanner("X");
    sdk.upLoadData("skin_3_count", "1", "0");
    sdk.showRateUs();
    // Each call makes exactly one request, so the indexes below follow the order of the calls.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].operation, "showInsert");
    EXPECT_EQ(requests[0].args, std::vector<std::string>{"M"});
    EXPECT_TRUE(log.contains("show inst ad: M"));
    EXPECT_EQ(requests[1].operation, "showBanner");
    EXPECT_EQ(requests[2].args, (std::vector<std::string>{"skin_3_count", "1", "0"}));
    EXPECT_EQ(requests[3].operation, "showRateUs");
    EXPECT_TRUE(requests[3].args.empty());
}
}  // namespace

namespace {
TEST_F(AdsControlTest, AVideoButtonAsksWithItsCodeAndReportsItsStatisticsEvent) {
    GameObject* object = GameObject::create("video");
    object->addComponent<Button>();
    auto* button = object->addComponent<ButtonVideo>();
    button->VideoFrom = "CollectStar";
    frame();
    ASSERT_TRUE(object->getComponent<Button>()->click());
    ASSERT_EQ(requests.size(), 1u);
    // The button passes its code through the facade, which maps CollectStar to group G, and the
    // code stays behind in videoFrom to be matched with the reward.
    EXPECT_EQ(requests[0].args, std::vector<std::string>{"G"});
    EXPECT_EQ(AdsControl::Instance()->videoFrom, "CollectStar");

    // The event names are a second mapping from the same codes, separate from the placement
    // groups: "hint" has a group but no event of its own.
    const std::pair<const char*, const char*> events[] = {{"CollectStar", "Perfect_ad"},
                                                          {"Promote_manUI", "skin_ad"},
                                                          {"DailyReward", "Sign_ad"},
                                                          {"timeGoldTripple", "coin_triple_ad"},
                                                          {"hint", ""},
                                                          {"Win", ""},
                                                          {"spin", ""}};
    for (auto [code, event] : events) {
        requests.clear();
        button->VideoFrom = code;
        // Called directly instead of through a click, so the statistics request is the only one
        // recorded.
        button->uploadData();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].operation, "upLoadData");
        // The two numbers are the same for every code; the event name is what varies.
        EXPECT_EQ(requests[0].args, (std::vector<std::string>{event, "1", "2"})) << code;
    }
}

TEST_F(AdsControlTest, StatisticsGoThroughTheBridgeWhileThereIsOne) {
    HostStats::send("skin_3_count", "1", "0");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].args, (std::vector<std::string>{"skin_3_count", "1", "0"}));
    GameObject::destroy(&ASSDK::instance()->gameObject());
    frame();
    // With the bridge gone the event is dropped, not kept for later: the count stays at the one
    // request sent before.
    HostStats::send("tips_free", "1", "1");
    EXPECT_EQ(requests.size(), 1u);
    // Without a facade or a bridge a video button does nothing.
    GameObject* object = GameObject::create("video");
    object->addComponent<Button>();
    object->addComponent<ButtonVideo>()->VideoFrom = "Shop";
    frame();
    // The first click finds the facade without a bridge; the second, further down, finds neither.
    object->getComponent<Button>()->click();
    GameObject::destroy(&AdsControl::Instance()->gameObject());
    frame();
    object->getComponent<Button>()->click();
    // Still the single statistics request from the start of the test, so neither click reached the
    // host.
    EXPECT_EQ(requests.size(), 1u);
}
}  // namespace
