// The game from its first start, driven as a player would through the automation driver: the
// opening picture, the loading screen, the levels won one after another by their recordings and
// the result dialogs' buttons, and a relaunch on the same data, also in the middle of a lottery spin.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "app/AutomationDriver.h"
#include "app/GameSetup.h"
#include "app/RecordingTools.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/remote/PathHelper.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/host/DesktopHost.h"
#include "platform/log/Log.h"
#include "platform/net/TestHttpServer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Time.h"

namespace {
class PlayerPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        makeDataFolder();
        launch();
    }
    void makeDataFolder() {
        std::string dirTemplate = testing::TempDir() + "douse-path-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
        dir = dirTemplate;
    }
    void TearDown() override {
        quit();
        std::filesystem::remove_all(dir);
    }

    // A start of the program on the data folder's store, at the opening scene.
    void launch() {
        ProcessValues::resetAll();
        engine = std::make_unique<Engine>();
        KeyValueStore::open(dir / "douse.db");
        SceneLoader::install();
        driver = std::make_unique<AutomationDriver>(*engine);
        ASSERT_EQ(GameSetup::requestFirstScene(Options{}), "");
        engine->frame(Engine::HEADLESS_FRAME);
    }
    void quit() {
        driver.reset();
        engine.reset();
        KeyValueStore::close();
        ProcessValues::resetAll();
    }

    Json run(const Json& command) { return driver->execute(command.dump()); }
    // Frames until `scene` is showing with no change under way; false after `seconds`.
    bool reach(const std::string& scene, double seconds = 8) {
        for (double t = 0; t < seconds; t += 0.1) {
            Json now = run({{"cmd", "scene"}});
            if (now["scene"] == scene && !now["changing"].get<bool>()) return true;
            run({{"cmd", "advance"}, {"seconds", 0.1}});
        }
        ADD_FAILURE() << "still on " << SceneManager::activeSceneName() << ", not " << scene;
        return false;
    }
    // A returning player's Home offers the daily reward until its first claim: "Later" sets it aside.
    void setDailyRewardAside() {
        run({{"cmd", "advance"}, {"seconds", 0.5}});
        Json dialogs = run({{"cmd", "dialogs"}})["dialogs"];
        if (!dialogs.empty() && dialogs[0]["type"] == "dailyReward") {
            EXPECT_EQ(pressOnTopDialog("panel/btn_later"), ok());
            run({{"cmd", "advance"}, {"seconds", 0.5}});
        }
    }
    // Wins the showing level by its shipped recording and waits for the whole win dialog.
    std::string winShowingLevel() {
        const std::string scene = SceneManager::activeSceneName();
        auto recording = HintBeanList::load(scene);
        if (!recording) return "no recording for " + scene;
        LevelReplay replay(*engine, scene, *recording);
        const std::string result = replay.run(60).describe();
        run({{"cmd", "advance"}, {"seconds", 5}});
        return result;
    }
    // A button of the dialog on top, pressed through the pointer.
    Json pressOnTopDialog(const std::string& button) {
        Json dialogs = run({{"cmd", "dialogs"}})["dialogs"];
        if (dialogs.empty()) return {{"error", "no dialog is open"}};
        return run({{"cmd", "press"}, {"path", dialogs[0]["path"].get<std::string>() + "/" + button}});
    }
    // From Home, a first spin of the wheel (700 coins) turned for `seconds`.
    void spinFirstPrize(double seconds) {
        ASSERT_TRUE(reach("Home"));
        setDailyRewardAside();
        PrefManager::setCoin(0);
        PrefManager::setLotteryCount(0);
        KeyValueStore::instance().deleteKey("LotteryUsed");  // the spin is free again
        ASSERT_EQ(run({{"cmd", "press"}, {"path", "UI/safe/btn_lottery"}}), ok());
        run({{"cmd", "advance"}, {"seconds", 0.5}});
        ASSERT_EQ(pressOnTopDialog("panel/btn_spin"), ok());
        run({{"cmd", "advance"}, {"seconds", seconds}});
    }
    // Runs in a child, which ends mid-turn as a killed game does: nothing is torn down.
    void spinAndDie() {
        Log::setStderrEnabled(false);
        launch();
        spinFirstPrize(2);
        std::fprintf(stderr, "owed, not paid: %d\n", PrefManager::getCoin() == 0);
        std::_Exit(0);
    }
    // What a press through the pointer answers.
    static Json ok() { return {{"ok", true}, {"via", "pointer"}}; }
    static std::string level(int section, int index) { return LevelManager::getSceneName(section, index); }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AutomationDriver> driver;
};
}  // namespace

TEST_F(PlayerPathTest, ANewPlayerGoesStraightIntoPlayAndARelaunchLandsOnHomeToContinue) {
    ASSERT_EQ(run({{"cmd", "scene"}})["scene"], GameSetup::OPENING_SCENE);
    ASSERT_TRUE(reach(level(0, 0)));

    EXPECT_EQ(winShowingLevel(), "won 3");
    ASSERT_EQ(pressOnTopDialog("panel/btn_next"), ok());
    ASSERT_TRUE(reach(level(0, 1)));
    EXPECT_EQ(winShowingLevel(), "won 3");
    ASSERT_EQ(pressOnTopDialog("panel/btn_home"), ok());
    ASSERT_TRUE(reach("Home"));

    quit();
    launch();
    ASSERT_TRUE(reach("Home"));
    setDailyRewardAside();
    ASSERT_EQ(run({{"cmd", "press"}, {"path", "UI/safe/btn_play"}}), ok());
    EXPECT_TRUE(reach(level(0, 2)));
}

TEST_F(PlayerPathTest, NextAtASectionsLastLevelGoesOnToTheNextSection) {
    // A returning player with every level but the section's last won with three stars.
    ASSERT_TRUE(reach(level(0, 0)));
    const int last = static_cast<int>(LevelManager::getSection(0).sceneName.size()) - 1;
    for (int l = 0; l < last; ++l) PrefManager::setStar(0, l, 3);
    PrefManager::setUnlockLevel(0, last);
    quit();
    launch();
    ASSERT_TRUE(reach("Home"));
    setDailyRewardAside();
    ASSERT_EQ(run({{"cmd", "press"}, {"path", "UI/safe/btn_play"}}), ok());
    ASSERT_TRUE(reach(level(0, last)));

    EXPECT_EQ(winShowingLevel(), "won 3");
    ASSERT_EQ(pressOnTopDialog("panel/btn_next"), ok());
    EXPECT_TRUE(reach(level(1, 0)));
}

TEST_F(PlayerPathTest, WithoutNetworkTheLoadingScreenGoesHomeAtOnceAndAsksTheServerNothing) {
    // A returning player, and a server that would keep an online start waiting for the time-out.
    using namespace std::chrono_literals;
    TestHttpServer server;
    const TestResponse hangs{.status = 200, .body = "{\"hint_free_level\": 3}", .delay = 20s};
    server.route(PathHelper::REMOTE_CONFIG_PATH, hangs);
    server.route(PathHelper::BANNER_CONFIG_PATH, hangs);
    PathHelper::setServer(server.base());
    KeyValueStore::instance().setString("version", Device::appVersion());
    PrefManager::setCoin(345);
    PrefManager::setUnlockLevel(0, 4);
    PrefManager::setStar(0, 2, 2);
    const auto owned = [] {
        return std::tuple{PrefManager::getCoin(),         PrefManager::getHintCount(),
                          PrefManager::getUnlockLevel(0), PrefManager::getStar(0, 2),
                          PrefManager::getUnlockedMan(),  PrefManager::getManStyle()};
    };
    const auto before = owned();
    ASSERT_EQ(run({{"cmd", "network"}, {"reachable", false}}), (Json{{"ok", true}, {"reachable", false}}));

    while (SceneManager::activeSceneName() != "Splash" && Time::time() < 5)
        run({{"cmd", "advance"}, {"seconds", 0.05}});
    const double loadingFrom = Time::time();
    ASSERT_TRUE(reach("Home"));
    // The cover's close and open are all the wait there is, far from the time-out.
    EXPECT_LT(Time::time() - loadingFrom, 2.0);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(owned(), before);
}

TEST_F(PlayerPathTest, ALostLevelShowsTheInterstitialFirstAndTheFailDialogIsThereWhenItCloses) {
    ASSERT_EQ(run({{"cmd", "load"}, {"scene", "fall_3"}})["scene"], "fall_3");
    run({{"cmd", "advance"}, {"seconds", 0.5}});
    // The block alone drops the man onto the trapdoor, where the fuse burns out.
    ASSERT_EQ(run({{"cmd", "tapObject"}, {"path", "sprites/block"}})["ok"], true);
    Json dialogs = Json::array();
    for (int f = 0; f < 60 * 30 && dialogs.empty(); ++f) {
        run({{"cmd", "advance"}, {"seconds", Engine::HEADLESS_FRAME}});
        dialogs = run({{"cmd", "dialogs"}})["dialogs"];
    }
    ASSERT_FALSE(dialogs.empty()) << "the level was not lost";
    EXPECT_EQ(dialogs[0]["type"], "lose");

    // From the dialog's first frame the advertisement is over it, and nothing shows through.
    Json panel = run({{"cmd", "get"}, {"path", "HostOverlay/panel"}});
    ASSERT_TRUE(panel.contains("object")) << panel.dump();
    for (const Json& component : panel["object"]["components"]) {
        if (component.contains("color")) {
            EXPECT_EQ(component["color"][3], 1.0);
        }
    }

    // When it has closed, the dialog is there and works.
    run({{"cmd", "advance"}, {"seconds", DesktopHost::INSERT_SECONDS + 0.1}});
    EXPECT_TRUE(run({{"cmd", "get"}, {"path", "HostOverlay"}}).contains("error"));
    dialogs = run({{"cmd", "dialogs"}})["dialogs"];
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["type"], "lose");
    EXPECT_EQ(pressOnTopDialog("panel/btn_retry"), ok());
    EXPECT_TRUE(reach("fall_3"));
}

// A returning player on Home, before the program first starts: its child can be forked from a
// process that has run no thread yet.
class LotteryRelaunchTest : public PlayerPathTest {
protected:
    void SetUp() override {
        makeDataFolder();
        KeyValueStore store(dir / "douse.db");
        store.setString("version", Device::appVersion());
    }
};

// A spin of the wheel whose turn the program does not see to its end, killed or closed, pays its
// prize once, at the next start, as a spin turned to its end does.
TEST_F(LotteryRelaunchTest, APrizeArrivesOnceWhateverEndsTheProgramDuringTheTurn) {
    for (const std::string end : {"killed", "closed", "turned"}) {
        SCOPED_TRACE(end);
        if (end == "killed") {
            EXPECT_EXIT(spinAndDie(), testing::ExitedWithCode(0), "owed, not paid: 1");
        } else {
            launch();
            spinFirstPrize(end == "closed" ? 2 : 6);
            if (end == "turned") {
                EXPECT_EQ(PrefManager::getCoin(), 700);
            }
            quit();
        }
        launch();
        ASSERT_TRUE(reach("Home"));
        EXPECT_EQ(PrefManager::getCoin(), 700) << "paid by the start";
        EXPECT_EQ(PrefManager::getLotteryCount(), 1);
        EXPECT_FALSE(KeyValueStore::instance().hasKey("LotteryOwedPrize"));
        setDailyRewardAside();
        ASSERT_EQ(run({{"cmd", "press"}, {"path", "UI/safe/btn_lottery"}}), ok());
        run({{"cmd", "advance"}, {"seconds", 0.5}});
        EXPECT_EQ(PrefManager::getCoin(), 700) << "the opening of the wheel pays nothing again";
        quit();
    }
}
