/*
 * Drives scene changes behind the animated cover and checks what survives them. The first screen
 * controller of a run brings up the cover manager, so tests call startRun before they use it. A
 * request to the manager closes the cover, runs the callbacks, swaps the scene and opens the cover
 * again, while the tests advance the engine and look at the active scene in between. The same
 * controllers also keep a single persistent root and apply the music setting.
 */
#include <gtest/gtest.h>

#include "game/progression/BaseController.h"
#include "game/progression/PrefManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/progression/StoreFixture.h"
#include "game/ui/SoundManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/time/Time.h"

namespace {
// Scenes are built in code: each holds an object named after it and, if asked, a screen controller.
class SceneCoverTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Audio::setSilent(true);
        // The flag is read when a scene is built, not here, so a test can still switch it on after
        // SetUp.
        SceneManager::setBuilder([this](Scene&, const std::string& name) {
            GameObject::create("content of " + name);
            if (controllerInEveryScene) GameObject::create("controller")->addComponent<BaseController>();
        });
    }
    void TearDown() override {
        StoreFixture::TearDown();
        // The builder above captures the fixture, so the regular loader takes its place before the
        // fixture is gone.
        SceneLoader::install();
        Audio::setSilent(false);
    }

    // The first screen controller of the run, in the opening scene.
    SceneAnimCoverManager& startRun() {
        GameObject::create("controller")->addComponent<BaseController>();
        EXPECT_NE(SceneAnimCoverManager::Instance(), nullptr);
        return *SceneAnimCoverManager::Instance();
    }

    // Counts by name instead of comparing with the known root, so a second root made by a later
    // controller is noticed.
    int persistentRoots() const {
        int count = 0;
        auto& kept = SceneManager::persistentScene();
        for (std::size_t i = 0; i < kept.rootCount(); ++i) count += kept.root(i)->name() == "PersistentRoot";
        return count;
    }

    bool controllerInEveryScene = false;
};

TEST_F(SceneCoverTest, ASecondRequestWhileTheCoverMovesIsDropped) {
    auto& cover = startRun();
    cover.loadScene("Home");
    // Dropped means not queued either: after the full 1.2 seconds the active scene is "Home" and
    // the cover is at rest.
    cover.loadScene("Section");
    EXPECT_TRUE(cover.isAnimating);
    // The old scene stays until the cover has closed.
    engine().advance(0.2);
    EXPECT_EQ(SceneManager::activeSceneName(), "");
    engine().advance(1.0);
    EXPECT_EQ(SceneManager::activeSceneName(), "Home");
    EXPECT_FALSE(cover.isAnimating);
    EXPECT_EQ(cover.coverAnim->currentStateName(), "open");

    // Once open again, the next request goes through.
    cover.loadScene("Section");
    engine().advance(1.2);
    EXPECT_EQ(SceneManager::activeSceneName(), "Section");
}

TEST_F(SceneCoverTest, TheNewSceneRunsWithTheTimeScaleAtOne) {
    auto& cover = startRun();
    // A paused level: the cover runs on real time and still closes.
    Time::setTimeScale(0);
    cover.loadScene("fall_1");
    engine().advance(1.2);
    EXPECT_EQ(SceneManager::activeSceneName(), "fall_1");
    // The zero set above must not outlast the load, or the new scene would start paused.
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(SceneCoverTest, BeforeLoadCallbacksRunOncePerLoadWhileTheOldSceneExists) {
    auto& cover = startRun();
    std::vector<bool> sawOldScene;
    std::string expectedOld = "content of ";
    cover.actionBeforeLoadScene.add([&] {
        // The name is looked up when the callback runs. Finding the content object of the scene
        // still active shows that the swap has not happened yet.
        sawOldScene.push_back(GameObject::find(expectedOld + SceneManager::activeSceneName()) != nullptr);
    });
    // The opening scene was not made by the builder and has no content object, so the callback
    // would find nothing there; "Home" gives it one.
    SceneManager::loadScene("Home");  // the plain load of the opening scene is not covered
    frame();
    cover.loadScene("Level");
    engine().advance(1.2);
    cover.loadScene("Home");
    engine().advance(1.2);
    // Two covered loads, two entries: a third would mean that a callback ran twice or that the
    // plain load ran it too.
    EXPECT_EQ(sawOldScene, (std::vector<bool>{true, true}));
}

TEST_F(SceneCoverTest, LaterControllersKeepTheOnePersistentRoot) {
    controllerInEveryScene = true;
    auto& cover = startRun();
    GameObject* root = BaseController::dontDestroyInstance->get();
    ASSERT_NE(root, nullptr);
    for (const char* scene : {"Home", "Section", "Level", "fall_1"}) {
        SCOPED_TRACE(scene);
        SceneAnimCoverManager::Instance()->loadScene(scene);
        engine().advance(1.2);
        ASSERT_EQ(SceneManager::activeSceneName(), scene);
        EXPECT_EQ(persistentRoots(), 1);
        EXPECT_EQ(BaseController::dontDestroyInstance.get(), root);
        // The reference from startRun must stay valid through all four loads, so the manager has
        // to be the same object and not a replacement.
        EXPECT_EQ(SceneAnimCoverManager::Instance(), &cover);
    }
}

TEST_F(SceneCoverTest, ControllersApplyTheMusicSettingUnlessTheyHaveNoSound) {
    startRun();
    auto& music = *SoundManager::Instance().bgAudioSource;
    EXPECT_TRUE(music.isPlaying());

    PrefManager::setBgMusiceEnable(false);
    GameObject* quiet = GameObject::create("quiet");
    // Inactive while it is put together, so that enableSound is already false when activation
    // starts the controller.
    quiet->setActive(false);
    quiet->addComponent<BaseController>()->enableSound = false;
    quiet->setActive(true);
    // The setting is off, but changing it does not touch the source, and a controller without
    // sound leaves it playing. Only the ordinary controller created next applies it.
    EXPECT_TRUE(music.isPlaying());

    GameObject::create("controller")->addComponent<BaseController>();
    EXPECT_FALSE(music.isPlaying());
    PrefManager::setBgMusiceEnable(true);
    GameObject::create("controller")->addComponent<BaseController>();
    EXPECT_TRUE(music.isPlaying());
}
}  // namespace
