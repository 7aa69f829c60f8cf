// A spin of the lottery wheel across the end of the program: killed mid-turn, closed mid-turn, or
// turned to its end, the prize arrives once, and a relaunch pays nothing again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AutomationDriver.h"
#include "app/GameSetup.h"
#include "game/Util.h"
#include "game/progression/PrefManager.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
// The first spin of a player's life always pays 700 coins.
constexpr int FIRST_PRIZE = 700;

enum class End { killed, closed, turned };

class LotteryRestartTest : public ::testing::TestWithParam<End> {
protected:
    void SetUp() override {
        std::string dirTemplate = testing::TempDir() + "douse-wheel-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
        dir = dirTemplate;
        // A returning player, who lands on Home with today's calendar day claimed.
        KeyValueStore store(dir / "douse.db");
        store.setString("version", Device::appVersion());
        store.setInt("DailyRewardClaimCount", 1);
        store.setInt("LastDailyRewardClaim", Util::GetCurrentTimeInDays());
    }
    void TearDown() override {
        quit();
        std::filesystem::remove_all(dir);
    }

    // A start of the program on the folder's store, from the opening scene to Home.
    void launch() {
        ProcessValues::resetAll();
        engine = std::make_unique<Engine>();
        KeyValueStore::open(dir / "douse.db");
        SceneLoader::install();
        driver = std::make_unique<AutomationDriver>(*engine);
        ASSERT_EQ(GameSetup::requestFirstScene(Options{}), "");
        for (double t = 0; t < 8 && !onHome(); t += 0.1) advance(0.1);
        ASSERT_TRUE(onHome()) << SceneManager::activeSceneName();
    }
    void quit() {
        driver.reset();
        engine.reset();
        KeyValueStore::close();
        ProcessValues::resetAll();
    }

    Json run(const Json& command) {
        Json answer = driver->execute(command.dump());
        EXPECT_FALSE(answer.contains("error")) << command.dump() << " → " << answer.dump();
        return answer;
    }
    bool onHome() {
        Json now = driver->execute(Json{{"cmd", "scene"}}.dump());
        return now["scene"] == "Home" && !now["changing"].get<bool>();
    }
    void advance(double seconds) { run({{"cmd", "advance"}, {"seconds", seconds}}); }
    void click(const std::string& path) { run({{"cmd", "click"}, {"path", path}}); }

    // Opens the wheel from Home and spins it for `seconds` of its turn.
    void spinFor(double seconds) {
        click("UI/safe/btn_lottery");
        advance(0.5);
        click("DialogLottery/panel/btn_spin");
        advance(seconds);
    }

    // Runs in a child, which ends mid-turn as a killed game does: nothing is torn down.
    void spinAndDie() {
        Log::setStderrEnabled(false);
        launch();
        spinFor(2);
        std::fprintf(stderr, "owed only: %d\n", PrefManager::getCoin() == 0 && PrefManager::isLotteryUsed());
        std::_Exit(0);
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AutomationDriver> driver;
};

TEST_P(LotteryRestartTest, TheSpinsPrizeArrivesOnceWhateverEndsTheProgram) {
    switch (GetParam()) {
        case End::killed:
            EXPECT_EXIT(spinAndDie(), testing::ExitedWithCode(0), "owed only: 1");
            break;
        case End::closed:
            launch();
            spinFor(2);
            quit();
            break;
        case End::turned:
            launch();
            spinFor(6);
            EXPECT_EQ(PrefManager::getCoin(), FIRST_PRIZE);
            quit();
            break;
    }
    launch();
    EXPECT_EQ(PrefManager::getCoin(), FIRST_PRIZE) << "paid by the start";
    EXPECT_EQ(PrefManager::getLotteryCount(), 1);
    click("UI/safe/btn_lottery");
    advance(0.5);
    EXPECT_EQ(PrefManager::getCoin(), FIRST_PRIZE) << "the opening of the wheel pays nothing again";
    quit();
    launch();
    EXPECT_EQ(PrefManager::getCoin(), FIRST_PRIZE);
}

std::string endName(const testing::TestParamInfo<End>& info) {
    switch (info.param) {
        case End::killed:
            return "Killed";
        case End::closed:
            return "Closed";
        case End::turned:
            return "Turned";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Ends, LotteryRestartTest, testing::Values(End::killed, End::closed, End::turned),
                         endName);
}  // namespace
