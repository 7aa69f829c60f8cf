// The loading screen: the client-version check with the 1.0.0 save migration, and the two fetches
// against a real local server, which never keep the player waiting past the time-out.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "game/progression/LevelManager.h"
#include "game/progression/LoadingController.h"
#include "game/progression/PrefManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/progression/StoreFixture.h"
#include "game/remote/FileHelper.h"
#include "game/remote/PathHelper.h"
#include "game/remote/RemoteConfig.h"
#include "game/rewards/DailyCalendar.h"
#include "game/ui/MessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/net/TestHttpServer.h"
#include "platform/time/Time.h"

namespace {
using namespace std::chrono_literals;

// The base SetUp runs before anything else here because the line after it already writes a
// preference. Tests that check the migration or the fetches therefore begin with the calendar
// finished and neither config file cached on disk.
class LoadingControllerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The calendar done, so the daily reward does not open over Home by itself.
        PrefManager::setDailyRewardClaimCount(DailyCalendar::DAYS);
        // A file left by an earlier test would spoil the exists() checks, which take the file as
        // proof of what this run wrote or deleted. remove() just returns false when there is
        // nothing to delete.
        std::filesystem::remove(PathHelper::CACHE_REMOTE_CONFIG_FILE());
        std::filesystem::remove(PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE());
    }
    void TearDown() override {
        // The resource root is shared by the whole process and the migration test points it
        // elsewhere, so it is put back after each test, whether that test changed it or not.
        Resources::setRoot(shipped);
        StoreFixture::TearDown();
    }
    // Every call adds the component to a new game object, so isNewUser from one table row cannot
    // carry over into the next.
    LoadingController& controller() {
        return *GameObject::create("LoadingController")->addComponent<LoadingController>();
    }
    // Read while the fixture is constructed, before a test body can change the root, so it holds
    // the value TearDown has to restore.
    const std::filesystem::path shipped = Resources::root();
};

// The message is delivered to a plain function, which cannot capture the fixture, so the sections
// are collected in a variable outside it. It keeps its content between tests and must be cleared
// before subscribing.
std::vector<int> heardSections;
void heard(int section) { heardSections.push_back(section); }

// Global level g becomes section g / 20, place g % 20. An unlocked level of 25 therefore fills
// section 0 with 20, leaves 5 for section 1 and nothing for section 2.
TEST_F(LoadingControllerTest, A100SaveIsCopiedIntoEachSectionUpToItsUnlockedLevel) {
    LoadingController& loading = controller();
    // Sections of 20 levels; the old save had everything open up to global level 25.
    Resources::setRoot(std::string(DOUSE_TEST_FIXTURES) + "/migration");
    store().setString("version", LoadingController::LEGACY_VERSION);
    store().setInt("unlockLevel", 25);
    // Stars run 1, 2, 3, 1 and so on, so a copy from the wrong offset shows up: global level 20
    // holds 3 where level 0 holds 1. Levels above 25 get stars too, to prove that they are left
    // behind.
    for (int g = 0; g < 60; ++g) store().setInt("levelStar_" + std::to_string(g), 1 + g % 3);
    FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), "{\"hint_free_level\": 3}");
    heardSections.clear();
    MessageManager::instance().Subscribe(MessageManager::STARS_UPDATE, funsig<int>(&heard));

    loading.checkClientUpdate();

    EXPECT_FALSE(loading.isNewUser);
    EXPECT_EQ(store().getString("version"), Device::appVersion());
    EXPECT_FALSE(std::filesystem::exists(PathHelper::CACHE_REMOTE_CONFIG_FILE()));
    EXPECT_EQ(PrefManager::getUnlockLevel(0), 20);
    EXPECT_EQ(PrefManager::getUnlockLevel(1), 5);
    EXPECT_EQ(PrefManager::getUnlockLevel(2), 0);
    for (int j = 0; j < 20; ++j) EXPECT_EQ(PrefManager::getStar(0, j), 1 + j % 3) << j;
    // The bound is inclusive because the unlocked level itself is copied: place 5 is global level
    // 25, with 1 + 25 % 3 = 2 stars. Place 6, global level 26, had 3 stars in the old save but
    // must read 0.
    for (int j = 0; j <= 5; ++j) EXPECT_EQ(PrefManager::getStar(1, j), 1 + (20 + j) % 3) << j;
    EXPECT_EQ(PrefManager::getStar(1, 6), 0);
    // One message for each section that received something, in order; section 2 got nothing and
    // stays silent.
    EXPECT_EQ(heardSections, (std::vector<int>{0, 1}));
    EXPECT_EQ(store().getInt("unlockLevel"), 25);  // the old keys stay
}

TEST_F(LoadingControllerTest, OnlyAChangedVersionDeletesTheCacheAndOnlyA100SaveIsMigrated) {
    // A row with an empty version writes no version key at all, which is what makes the player
    // count as new.
    const struct {
        const char* stored;
        bool newUser, cacheKept;
        int unlocked;
    } cases[] = {
        {"", true, true, 0},
        {"1.5.0", false, false, 0},
        {LoadingController::LEGACY_VERSION, false, false, 2},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.stored);
        // Without this the row would start with the app version and the section progress that the
        // row before it stored.
        store().deleteAll();
        if (*c.stored) store().setString("version", c.stored);
        // The old key is present in every row, so the stored version alone decides whether section
        // 0 ends at 0 or 2.
        store().setInt("unlockLevel", 2);
        FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), "{}");
        LoadingController& loading = controller();
        loading.checkClientUpdate();
        EXPECT_EQ(loading.isNewUser, c.newUser);
        EXPECT_EQ(std::filesystem::exists(PathHelper::CACHE_REMOTE_CONFIG_FILE()), c.cacheKept);
        EXPECT_EQ(PrefManager::getUnlockLevel(0), c.unlocked);
        EXPECT_EQ(store().getString("version"), Device::appVersion());
    }
    // The same version as last time: nothing deleted, nothing converted.
    store().setInt("unlockLevel", 9);
    FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), "{}");
    controller().checkClientUpdate();
    EXPECT_TRUE(std::filesystem::exists(PathHelper::CACHE_REMOTE_CONFIG_FILE()));
    // The old key now says 9, yet the section keeps the 2 converted in the last table row.
    EXPECT_EQ(PrefManager::getUnlockLevel(0), 2);
}

// The loading screen of a returning player against a real server.
class LoadingFetchTest : public LoadingControllerTest {
protected:
    void SetUp() override {
        LoadingControllerTest::SetUp();
        SceneLoader::install();
        // With the running version already stored, the update check neither deletes the cache nor
        // converts anything, so only the fetches decide what the rows below see.
        store().setString("version", Device::appVersion());
        store().setInt("Coins", 120);
        PathHelper::setServer(server.base());
    }
    void TearDown() override {
        // The server is a member and goes away after TearDown, while the address lives on in
        // PathHelper, so it is replaced first.
        PathHelper::setServer("");
        LoadingControllerTest::TearDown();
    }
    // The scene the loading screen asked for, once it has.
    static std::string requested() {
        // The answer is only there while the cover moves. Before the request and again after the
        // cover has opened it is empty, which lets callers poll it.
        SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance();
        return cover && cover->isAnimating ? cover->sceneName : "";
    }
    // Frames without game time while the server answers; the short pauses wait for the socket.
    void untilRequested() {
        // The limit uses the real clock because these frames add no game time; a request that
        // never comes ends the loop after five seconds and fails in the caller.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (requested().empty() && std::chrono::steady_clock::now() < deadline) {
            engine().frame(0);
            std::this_thread::sleep_for(1ms);
        }
    }
    void routeBoth(const TestResponse& remote, const TestResponse& banner) {
        server.route(PathHelper::REMOTE_CONFIG_PATH, remote);
        server.route(PathHelper::BANNER_CONFIG_PATH, banner);
    }

    TestHttpServer server;
};

TEST_F(LoadingFetchTest, AnswersGoOnAtOnceAndOnlyAGoodDocumentIsUsedAndCached) {
    // Spaces after a complete document leave the JSON valid, so only its size can be the reason
    // for refusing it.
    const std::string huge(300 * 1024, ' ');
    // Each bad row has a single defect. The failed one, for example, carries the good body, so
    // only its status 500 can keep it from being used.
    const struct {
        const char* name;
        TestResponse remote;
        bool used;
    } cases[] = {
        {"good", {200, R"({"hint_free_level": 3})"}, true},
        {"malformed", {200, R"({"hint_free_level": )"}, false},
        {"not an object", {200, "[3]"}, false},
        {"failed", {500, R"({"hint_free_level": 3})"}, false},
        {"closed", {.status = 200, .body = "", .reset = true}, false},
        {"huge", {200, "{\"hint_free_level\": 3}" + huge}, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(PathHelper::CACHE_REMOTE_CONFIG_FILE());
        // Back to the defaults, otherwise the 3 from the good row would still be there when a bad
        // row is checked.
        RemoteConfig::setInstance(RemoteConfig());
        routeBoth(c.remote, {200, "{}"});
        SceneManager::loadScene("Splash");
        frame();
        untilRequested();
        EXPECT_EQ(requested(), "Home");
        // Hardly any game time has passed since the load, so the request came from the fetches
        // ending, even in failure, and not from the time-out.
        EXPECT_LT(Time::timeSinceLevelLoad(), LoadingController::TIMEOUT);
        EXPECT_EQ(RemoteConfig::Instance().hint_free_level, c.used ? 3 : RemoteConfig().hint_free_level);
        EXPECT_EQ(std::filesystem::exists(PathHelper::CACHE_REMOTE_CONFIG_FILE()), c.used);
        EXPECT_EQ(store().getInt("Coins"), 120);
        // While the cover still moves, requested() would go on giving this row's answer to the
        // next one.
        engine().advance(1);  // the cover opens on Home
    }
}

// One server sends nothing for 20 seconds, the other keeps sending a little at a time, so waiting
// for a pause in the data would not be enough to catch both.
TEST_F(LoadingFetchTest, ASilentOrTricklingServerHoldsNobodyPastTheTimeOut) {
    const struct {
        const char* name;
        TestResponse response;
    } cases[] = {
        {"hangs", {.status = 200, .body = "{}", .delay = 20s}},
        {"trickles", {.status = 200, .body = std::string(400, ' ') + "{}", .trickle = 20ms}},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        routeBoth(c.response, c.response);
        SceneManager::loadScene("Splash");
        frame();
        while (requested().empty() && Time::timeSinceLevelLoad() < 2 * LoadingController::TIMEOUT) frame();
        // The loop above gives up at twice the time-out, so a controller that never moves on fails
        // here instead of hanging the run.
        EXPECT_EQ(requested(), "Home");
        // The tolerance works both ways: leaving early is as wrong as leaving late.
        EXPECT_NEAR(Time::timeSinceLevelLoad(), LoadingController::TIMEOUT, 0.05);
        EXPECT_EQ(store().getInt("Coins"), 120);
        engine().advance(1);
    }
}
}  // namespace
