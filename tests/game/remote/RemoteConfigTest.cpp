/*
 * Follows the remote configuration from a local test server to the live values and the cache.
 * loadUrl reports the text, applyFetched parses it, makes it live and caches it, and init or the
 * first use of Instance() reads the cache back. A failed fetch or a document that does not parse
 * must leave live values and cache alone, while one unusable key merely falls back to its default.
 * Live values stay in the process, so reading the cache through Instance() again takes
 * ProcessValues::resetAll first.
 */
#include "game/remote/RemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "game/Util.h"
#include "game/remote/BannerConfig.h"
#include "game/remote/FileHelper.h"
#include "game/remote/NetManager.h"
#include "game/remote/PathHelper.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/net/TestHttpServer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// Has no behaviour of its own; it exists because a routine is started on an owning component.
struct LoadingScreen : Component {};

// A loading screen in miniature: fetches the document and applies what arrives.
class RemoteFetchTest : public EngineFixture {
protected:
    TestHttpServer server;
    Component& owner = *GameObject::create("Splash")->addComponent<LoadingScreen>();

    RemoteFetchTest() {
        fs::remove_all(PathHelper::CACHE_ROOT_DIRECTORY() / PathHelper::CACHE_DATA_DIRECTORY);
        PathHelper::setServer(server.base() + "/");
    }

    void serve(TestResponse response) { server.route(PathHelper::REMOTE_CONFIG_PATH, std::move(response)); }

    // The text the fetch reported; frames run until it has (the pauses wait for the socket).
    std::optional<std::string> fetch(const std::string& url) {
        bool finished = false;
        std::optional<std::string> text;
        Routines::start(owner, NetManager::Instance().loadUrl(url, [&](std::optional<std::string> t) {
            finished = true;
            text = std::move(t);
        }));
        // The limit is real time, not a number of frames, because the answer travels over a real
        // socket however fast the frames run.
        for (auto end = std::chrono::steady_clock::now() + 5s;
             !finished && std::chrono::steady_clock::now() < end;) {
            frame();
            std::this_thread::sleep_for(1ms);
        }
        // An ASSERT would not compile here: it returns without a value, and this function returns
        // the text.
        EXPECT_TRUE(finished);
        return text;
    }

    // Applies only what arrived. A fetch that reports no text never reaches applyFetched, so it
    // can change neither the live values nor the cache.
    void startUp() {
        if (auto text = fetch(PathHelper::remoteConfigUrl())) RemoteConfig::applyFetched(*text);
    }

    std::optional<std::string> cache() {
        return FileHelper::readAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE());
    }
};

// someday_key has no counterpart in RemoteConfig, so the equality check below also shows that
// unknown keys are ignored.
const char* FULL_DOCUMENT = R"({"interstitial_pause_interval": 30.5, "interstitial_level_interval": 4,
  "interstitial_level_show": 11, "banner_level_show": 6, "interstitial_time_interval": 90,
  "hint_free_level": 2, "hint_hand_level_max": 20, "promote_man_id": "7", "promote_man_level": [3, 9],
  "fiveStarRateLevel": 8, "collectStarShowCount": 1, "freePrize_status": 0, "timeGold_total": 12000,
  "timeGold_count": 6, "interstitial_level_interval_new": [2, 2], "someday_key": true})";

TEST_F(RemoteFetchTest, AGoodDocumentBecomesLiveAndIsCachedVerbatim) {
    serve({200, FULL_DOCUMENT});
    startUp();
    RemoteConfig expected;
    // 30.5 is exact in binary floating point, so comparing the parsed value with == holds.
    expected.interstitial_pause_interval = 30.5f;
    expected.interstitial_level_interval = 4;
    expected.interstitial_level_show = 11;
    expected.banner_level_show = 6;
    expected.interstitial_time_interval = 90;
    expected.hint_free_level = 2;
    expected.hint_hand_level_max = 20;
    expected.promote_man_id = "7";
    expected.promote_man_level = {3, 9};
    expected.fiveStarRateLevel = 8;
    expected.collectStarShowCount = 1;
    expected.freePrize_status = 0;
    expected.timeGold_total = 12000;
    expected.timeGold_count = 6;
    expected.interstitial_level_interval_new = {2, 2};
    EXPECT_TRUE(RemoteConfig::Instance() == expected);
    // The raw text is stored, line breaks and unknown key included, not a document rebuilt from
    // the parsed fields.
    EXPECT_EQ(cache(), FULL_DOCUMENT);
    // The next run starts from the cache.
    EXPECT_TRUE(RemoteConfig::init() == expected);
}

TEST_F(RemoteFetchTest, MissingWronglyTypedAndOutOfRangeKeysKeepTheirDefaults) {
    RemoteConfig oneKey;
    oneKey.hint_free_level = 3;
    RemoteConfig wrongTypes;
    wrongTypes.timeGold_total = 500;
    struct Case {
        const char* document;
        RemoteConfig expected;
        int errors;
    } cases[] = {
        {"{}", RemoteConfig(), 0},
        {R"({"hint_free_level": 3})", oneKey, 0},
        {R"({"hint_free_level": "3", "promote_man_id": 18, "promote_man_level": [1, "2"],
             "timeGold_count": 2.5, "freePrize_status": 4294967296, "timeGold_total": 500})",
         wrongTypes, 5},
        // Out of range: intervals are positive, and no number may be far beyond what the game uses.
        {R"({"interstitial_pause_interval": 1e300, "interstitial_time_interval": 0,
             "interstitial_level_interval": -1, "timeGold_count": 0, "promote_man_level": [12, -5]})",
         RemoteConfig(), 5},
    };
    // The live config carries over from case to case, which makes their order matter. The second
    // case leaves hint_free_level at 3, and the third refuses its "3" yet expects the default: a
    // refused or missing key goes back to its default, not to the previous live value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        LogCapture log;
        serve({200, c.document});
        startUp();
        EXPECT_TRUE(RemoteConfig::Instance() == c.expected);
        EXPECT_EQ(cache(), c.document);
        // One message per refused key, not per bad element: in the last case [12, -5] counts once
        // and is dropped whole, giving five with the four bad numbers.
        EXPECT_EQ(log.count("; default kept"), c.errors);
    }
}

TEST_F(RemoteFetchTest, AFailedFetchOrABadDocumentChangesNothing) {
    // Sets a live value and a cache that differ from the defaults, so a failed case that reset
    // either to defaults would be noticed, as would one that let its 1 through.
    serve({200, R"({"hint_free_level": 4})"});
    startUp();
    // Spaces between tokens are valid JSON, so only the size of this body, over 300 KiB, can be
    // the reason to refuse it.
    const std::string padded = R"({"hint_free_level": 1)" + std::string(300 * 1024, ' ') + "}";
    struct Case {
        const char* name;
        TestResponse response;
    } cases[] = {
        {"invalid JSON", {200, R"({"hint_free_level": 1)"}},
        {"not an object", {200, "[1, 2]"}},
        {"status 500", {500, R"({"hint_free_level": 1})"}},
        {"connection reset", {.status = 200, .body = "", .reset = true}},
        {"body over the cap", {200, padded}},
    };
    // The first two cases deliver text and fail in applyFetched, which must parse before it writes
    // the cache. The rest fail in the fetch; the status 500 body is a good document, so the status
    // alone has to rule it out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.response);
        startUp();
        EXPECT_EQ(RemoteConfig::Instance().hint_free_level, 4);
        EXPECT_EQ(cache(), R"({"hint_free_level": 4})");
    }
}

TEST_F(RemoteFetchTest, TheBannerRulesArriveTheSameWay) {
    server.route(PathHelper::BANNER_CONFIG_PATH, {200, "540|960\r\n"});
    auto text = fetch(PathHelper::bannerConfigUrl());
    ASSERT_TRUE(text);
    EXPECT_TRUE(BannerConfig::applyFetched(*text));
    // The cached copy keeps the \r\n, so it is the text as fetched, not the parsed rules written
    // out again.
    EXPECT_EQ(FileHelper::readAllText(PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE()), "540|960\r\n");
    EXPECT_EQ(BannerConfig::Instance().data.size(), 1u);
}

TEST_F(RemoteFetchTest, WithNoServerTheFetchReportsNoTextAtOnce) {
    PathHelper::setServer("");
    ::unsetenv(PathHelper::SERVER_VARIABLE);
    ASSERT_EQ(PathHelper::remoteConfigUrl(), "");
    bool finished = false;
    Routines::start(owner, NetManager::Instance().loadUrl(PathHelper::remoteConfigUrl(), [&](auto text) {
        finished = true;
        EXPECT_FALSE(text);
    }));
    // No frame has run since the start, so the callback must have been called inside
    // Routines::start itself.
    EXPECT_TRUE(finished);
    // An address that is not http(s) is no server at all.
    LogCapture log;
    PathHelper::setServer("file:///etc");
    EXPECT_EQ(PathHelper::server(), "");
    EXPECT_TRUE(log.contains("not an http or https address"));
    ::setenv(PathHelper::SERVER_VARIABLE, "http://example.test/", 1);
    // With no usable address set, the environment variable supplies the server. Its trailing slash
    // is dropped, otherwise the join with the path would double it.
    EXPECT_EQ(PathHelper::bannerConfigUrl(),
              std::string("http://example.test") + PathHelper::BANNER_CONFIG_PATH);
    ::unsetenv(PathHelper::SERVER_VARIABLE);
}

TEST_F(RemoteFetchTest, ASlowServerDoesNotHoldTheGameUp) {
    // Six seconds is longer than the four played below, so the answer is still out even if the
    // frames take real time.
    serve({.status = 200, .body = R"({"hint_free_level": 1})", .delay = 6s});
    bool finished = false;
    Routines::start(
        owner, NetManager::Instance().loadUrl(PathHelper::remoteConfigUrl(), [&](auto) { finished = true; }));
    // The start-up's four seconds go by frame after frame while the answer is still out.
    const auto before = Time::frameCount();
    engine().advance(4.0);
    // Sixty frames a second for four seconds makes 240; a fetch that blocked a frame or skipped
    // some would break the game's pace.
    EXPECT_EQ(Time::frameCount() - before, 240);
    EXPECT_FALSE(finished);
    EXPECT_EQ(RemoteConfig::Instance().hint_free_level, 10);
}

// The checks read the config that parse returns, not Instance(). For timeGold_count 1 and 8640 are
// accepted, 0 and 8641 refused. For timeGold_total 1 and 10000000 pass, while 2147483647 is
// refused although it fits an int. Keys are judged separately: a count of 1 beside a total of 0
// gives 1 and 24000.
TEST(RemoteConfigValuesTest, ValuesTheGameCannotRunWithKeepTheirDefaults) {
    struct Case {
        const char* document;
        int count;
        int total;
    } cases[] = {
        {R"({"timeGold_count": 0})", 12, 24000},
        {R"({"timeGold_count": -3})", 12, 24000},
        {R"({"timeGold_count": 8641})", 12, 24000},
        {R"({"timeGold_count": 8640})", 8640, 24000},
        {R"({"timeGold_count": 1, "timeGold_total": 0})", 1, 24000},
        {R"({"timeGold_count": 1, "timeGold_total": 1})", 1, 1},
        {R"({"timeGold_total": -1})", 12, 24000},
        {R"({"timeGold_total": 2147483647})", 12, 24000},
        {R"({"timeGold_total": 10000000})", 12, 10000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        auto config = RemoteConfig::parse(c.document);
        // An out-of-range value does not fail the parse; it costs only its own key.
        ASSERT_TRUE(config);
        EXPECT_EQ(config->timeGold_count, c.count);
        EXPECT_EQ(config->timeGold_total, c.total);
    }
}

class RemoteConfigTest : public EngineFixture {
protected:
    RemoteConfigTest() {
        fs::remove_all(PathHelper::CACHE_ROOT_DIRECTORY() / PathHelper::CACHE_DATA_DIRECTORY);
    }
};

TEST_F(RemoteConfigTest, FirstUseReadsTheCacheOrFallsBackToDefaults) {
    EXPECT_TRUE(RemoteConfig::Instance() == RemoteConfig());
    // Drops the config loaded by the line above, so that the next Instance() reads the file
    // written here instead of returning the defaults again.
    ProcessValues::resetAll();
    FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), R"({"collectStarShowCount": 9})");
    EXPECT_EQ(RemoteConfig::Instance().collectStarShowCount, 9);
    ProcessValues::resetAll();
    FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), R"({"collectStarShowCount": )");
    // Has to exist before the next Instance() call, because that call is what reads the broken
    // cache and logs the message.
    LogCapture log;
    EXPECT_TRUE(RemoteConfig::Instance() == RemoteConfig());
    EXPECT_TRUE(log.contains("cached document does not parse"));
}

TEST_F(RemoteConfigTest, UserEnterCountsDistinctDaysOfPlay) {
    // Both counters live in the store, so a day or index left there would change what the first
    // call does.
    KeyValueStore::instance().deleteKey("InterstitialLevelInterval_day");
    KeyValueStore::instance().deleteKey("InterstitialLevelInterval_useIndex");
    // One o'clock on day 20000 since the epoch, at zero offset from UTC. Twenty hours later it is
    // 21:00 of that same day, so the index stays at 0.
    double now = 20000 * 86400.0 + 3600;
    // The clock reads now by reference, so adding to the variable moves the game's time.
    Util::setClock([&] { return now; });
    RemoteConfig::Instance().onUserEnter();
    EXPECT_EQ(RemoteConfig::getInterstitialLevelIntervalUseIndex(), 0);
    EXPECT_EQ(RemoteConfig::getInterstitialLevelIntervalDay(), 20000);
    now += 20 * 3600;  // later the same local day
    RemoteConfig::Instance().onUserEnter();
    EXPECT_EQ(RemoteConfig::getInterstitialLevelIntervalUseIndex(), 0);
    now += 5 * 86400.0;
    RemoteConfig::Instance().onUserEnter();
    // Five days passed but the index rises by one only: days on which the player came are counted,
    // not days elapsed, while the stored day jumps to 20005.
    EXPECT_EQ(RemoteConfig::getInterstitialLevelIntervalUseIndex(), 1);
    EXPECT_EQ(RemoteConfig::getInterstitialLevelIntervalDay(), 20005);
}
}  // namespace
