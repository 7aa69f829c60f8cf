/*
 * Feeds JSON command lines to an AutomationDriver and checks both its answers and their effects on
 * the pointer, the key-value store and the wall clock. The fixture gives each test a new engine
 * and a store in a temporary folder. For pointer commands, a probe component on a scene object
 * records what a component sees in its own update. Those tests map one world unit to 100 pixels,
 * so expected positions are world coordinates times 100.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/AutomationDriver.h"
#include "game/Util.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"

namespace {
// Remembers the pointer as the game would read it during frames.
class PointerProbe : public Component {
public:
    // Static, so a test can read them without a pointer to the component. They outlive the engine,
    // so each test zeroes the counters it checks.
    static inline int downs = 0, ups = 0, heldFrames = 0;
    static inline Vec2 where, heldAt;
    void update() override {
        if (Input::getMouseButtonDown(0)) ++downs, where = Input::mousePosition();
        if (Input::getMouseButtonUp(0)) ++ups;
        // The frame of the press is left out, so heldFrames counts only the frames after it.
        if (Input::getMouseButton(0) && !Input::getMouseButtonDown(0))
            ++heldFrames, heldAt = Input::mousePosition();
    }
};

class AutomationDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessValues::resetAll();
        // The process id keeps test processes that run side by side out of each other's stores.
        dir = std::filesystem::temp_directory_path() / ("douse-driver-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine = std::make_unique<Engine>();
        Resources::setRoot(std::string(DOUSE_TEST_FIXTURES) + "/app");
        SceneLoader::install();
        KeyValueStore::open(dir / "douse.db");
        driver = std::make_unique<AutomationDriver>(*engine);
    }
    void TearDown() override {
        // The driver was built on the engine, so it goes first. The store is closed before its
        // folder is deleted.
        driver.reset();
        engine.reset();
        KeyValueStore::close();
        std::filesystem::remove_all(dir);
        ProcessValues::resetAll();
    }
    Json run(const std::string& line) { return driver->execute(line); }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AutomationDriver> driver;
};

TEST_F(AutomationDriverTest, BadCommandsGetErrorAnswersAndTheDriverGoesOn) {
    // Seven bad lines, an empty one and a good one. The empty line must add to neither count, and
    // the final load shows that the driver still works after the failures.
    std::istringstream in(
        "not json\n"
        "[1,2]\n"
        "{\"cmd\": \"fly\"}\n"
        "{\"cmd\": \"load\"}\n"
        "{\"cmd\": \"load\", \"scene\": \"Nowhere\"}\n"
        "{\"cmd\": \"advance\", \"seconds\": -1}\n"
        "{\"cmd\": \"get\", \"path\": \"nobody\"}\n"
        "\n"
        "{\"cmd\": \"load\", \"scene\": \"Yard\"}\n");
    std::ostringstream out;
    driver->run(in, out);
    std::istringstream answers(out.str());
    std::string line;
    int errors = 0, oks = 0;
    while (std::getline(answers, line)) {
        Json a = Json::parse(line);
        if (a.contains("error")) ++errors;
        if (a.value("ok", false)) ++oks;
    }
    EXPECT_EQ(errors, 7);
    EXPECT_EQ(oks, 1);
}

TEST_F(AutomationDriverTest, LoadsGetsAndTaps) {
    EXPECT_EQ(run(R"({"cmd": "load", "scene": "Yard"})")["scene"], "Yard");
    Json floor = run(R"({"cmd": "get", "path": "floor"})");
    ASSERT_TRUE(floor.value("ok", false)) << floor;
    EXPECT_EQ(floor["object"]["tag"], "ground");
    EXPECT_EQ(run(R"({"cmd": "get", "path": "crate/lid"})")["object"]["position"], Json::array({3, 0.5}));

    // Added after the load, since the floor exists only then. The floor is just a host: the probe
    // reads Input directly, so taps elsewhere count too.
    GameObject::find("floor")->addComponent<PointerProbe>();
    PointerProbe::downs = PointerProbe::ups = 0;
    AutomationDriver::setWorldToScreen([](Vec2 w) { return w * 100.f; });
    // The press and the release must both have been seen by the time execute() returns, so the
    // command has to run frames itself. A press at (300, 0) puts the crate at world (3, 0).
    EXPECT_TRUE(run(R"({"cmd": "tapObject", "path": "crate"})").value("ok", false));
    EXPECT_EQ(PointerProbe::downs, 1);
    EXPECT_EQ(PointerProbe::ups, 1);
    EXPECT_EQ(PointerProbe::where, Vec2(300, 0));
    EXPECT_TRUE(run(R"({"cmd": "tap", "x": 1, "y": 2})").value("ok", false));
    EXPECT_EQ(PointerProbe::where, Vec2(100, 200));
    // Screen taps bypass the mapping: (30, 40) arrives unchanged, while the world tap at (1, 2)
    // arrived as (100, 200).
    EXPECT_TRUE(run(R"({"cmd": "tapScreen", "x": 30, "y": 40})").value("ok", false));
    EXPECT_EQ(PointerProbe::where, Vec2(30, 40));
    EXPECT_EQ(PointerProbe::downs, 3);
    Json scene = run(R"({"cmd": "scene"})");
    EXPECT_EQ(scene["scene"], "Yard");
    EXPECT_EQ(scene["changing"], false);
    EXPECT_TRUE(run(R"({"cmd": "advance", "seconds": 0.5})").value("ok", false));
}

TEST_F(AutomationDriverTest, PointerDownMoveAndUpMakeADragThatStaysHeldWhileTimeAdvances) {
    run(R"({"cmd": "load", "scene": "Yard"})");
    GameObject::find("floor")->addComponent<PointerProbe>();
    PointerProbe::downs = PointerProbe::ups = PointerProbe::heldFrames = 0;
    AutomationDriver::setWorldToScreen([](Vec2 w) { return w * 100.f; });
    EXPECT_TRUE(run(R"({"cmd": "pointerDown", "x": 1, "y": 0})").value("ok", false));
    EXPECT_EQ(PointerProbe::downs, 1);
    EXPECT_EQ(PointerProbe::where, Vec2(100, 0));
    run(R"({"cmd": "pointerMove", "x": 2, "y": 0.5})");
    // World (2, 0.5) times 100, read while the button is still down from the earlier command.
    EXPECT_EQ(PointerProbe::heldAt, Vec2(200, 50));
    run(R"({"cmd": "advance", "seconds": 0.5})");
    // A loose bound, so the test does not depend on the exact frame length: half a second at 25 ms
    // a frame would already give 20.
    EXPECT_GT(PointerProbe::heldFrames, 20);
    EXPECT_EQ(PointerProbe::ups, 0);
    run(R"({"cmd": "pointerUp", "x": 3, "y": 0})");
    EXPECT_EQ(PointerProbe::ups, 1);
    // Valid JSON and a valid double, but far beyond what a float coordinate can hold.
    EXPECT_TRUE(run(R"({"cmd": "pointerMove", "x": 1e300, "y": 0})").contains("error"));
}

TEST_F(AutomationDriverTest, StoreReadsAndWrites) {
    EXPECT_FALSE(run(R"({"cmd": "store", "key": "Coins"})")["exists"]);
    EXPECT_TRUE(run(R"({"cmd": "store", "key": "Coins", "int": 250})").value("ok", false));
    EXPECT_TRUE(run(R"({"cmd": "store", "key": "Lan", "text": "German"})").value("ok", false));
    EXPECT_EQ(run(R"({"cmd": "store", "key": "Coins"})")["int"], 250);
    EXPECT_EQ(run(R"({"cmd": "store", "key": "Lan"})")["text"], "German");
    // In turn: a fraction; 2^32 + 1, which would wrap to 1 in 32 bits; one below the smallest
    // 32-bit integer; a number too large for a double; and one too large for a float.
    for (const char* bad :
         {R"({"cmd": "store", "key": "Coins", "int": 1.5})",
          R"({"cmd": "store", "key": "Coins", "int": 4294967297})",
          R"({"cmd": "store", "key": "Coins", "int": -2147483649})",
          R"({"cmd": "advance", "seconds": 1e400})", R"({"cmd": "tap", "x": 1e300, "y": 0})"})
        EXPECT_TRUE(run(bad).contains("error")) << bad;
    // None of the refused writes may have touched the value stored earlier.
    EXPECT_EQ(KeyValueStore::instance().getInt("Coins"), 250);
    // A store that cannot keep what it is given says so.
    KeyValueStore::open(std::filesystem::path("/nonexistent-folder") / "douse.db");
    EXPECT_EQ(run(R"({"cmd": "store", "key": "Coins", "int": 5})")["error"], "could not save \"Coins\"");
}

// The day number is the local one: in a zone east of Greenwich local midnight comes first.
TEST_F(AutomationDriverTest, TheWallClockIsSetAndAdvancedInUniversalSecondsAndReadsInLocalDays) {
    // The C library takes up the new zone at tzset(). Tokyo is nine hours ahead of UTC all year,
    // so the expected values hold for any date used here.
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    const Json set = run(R"({"cmd": "wallClock", "set": 1766415600})");  // 2025-12-22 15:00 UTC
    EXPECT_EQ(set["utc"], 1766415600.0);
    EXPECT_EQ(set["local"], 1766415600.0 + 9 * 3600);
    // Local seconds are 1766415600 + 32400 = 1766448000, exactly 20445 days of 86400. Counted in
    // UTC the same moment would still fall in day 20444, so this tells the two apart.
    EXPECT_EQ(set["day"], 20445);  // 2025-12-23 in Tokyo
    EXPECT_EQ(Util::GetCurrentTimeInDays(), 20445);
    run(R"({"cmd": "advance", "seconds": 5})");  // the game clock leaves it alone
    EXPECT_EQ(run(R"({"cmd": "wallClock", "advance": -86400})")["day"], 20444);
    // Exactly one day below the value set: the five game seconds advanced above must not show up
    // here.
    EXPECT_EQ(run(R"({"cmd": "wallClock"})")["utc"], 1766415600.0 - 86400);
    for (const char* bad :
         {R"({"cmd": "wallClock", "set": "noon"})", R"({"cmd": "wallClock", "advance": 1e300})"})
        EXPECT_TRUE(run(bad).contains("error")) << bad;
    // Refused commands leave the clock where the last good one put it.
    EXPECT_EQ(Util::universalSeconds(), 1766415600.0 - 86400);
    // The zone belongs to the whole process, so Tokyo is dropped again before other tests run.
    unsetenv("TZ");
    tzset();
}
}  // namespace
