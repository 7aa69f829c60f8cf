/*
 * Plays the scene fall_1 from loading to the result dialog. The fixture loads it through the scene
 * manager, and taps enter as pointer events at screen points worked out by the scene's own camera.
 * The tests cover a win after one tap, a level left untouched and the pause button, reading the
 * outcome from the dialog controller.
 */
#include <gtest/gtest.h>

#include "game/levelplay/GameController.h"
#include "game/levelplay/Man.h"
#include "game/levelplay/props/Water.h"
#include "game/progression/StoreFixture.h"
#include "game/ui/DialogController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Button.h"

// The first level, as shipped, played through the real tap handler.
class FirstLevelControllerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SceneLoader::install();
        SceneManager::loadScene("fall_1");
        frame();  // loads at the end of the frame
        frame();  // the scene's first frame
    }
    // Press and release each get a frame of their own, so the game sees them as two separate
    // steps.
    void tapWorld(Vec2 world) {
        Vec2 screen = Camera::main()->worldToScreenPoint(world);
        Input::pointerDown(0, screen);
        frame();
        Input::pointerUp(0, screen);
        frame();
    }
};

TEST_F(FirstLevelControllerTest, TappingTheBlockDropsTheManIntoTheWaterForThreeStars) {
    auto* controller = GameObject::findObjectOfType<GameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->UICanvas);
    EXPECT_TRUE(controller->bgCanvas);
    EXPECT_EQ(controller->bgCanvas->worldCamera.get(), Camera::main());
    EXPECT_FLOAT_EQ(controller->timeLimitTotal, 20);

    engine().advance(1);
    EXPECT_FALSE(controller->man->hasStartCountdown);  // standing on the block, waiting
    GameObject* block = GameObject::find("sprites/block");
    ASSERT_NE(block, nullptr);
    tapWorld(block->transform().position());
    EXPECT_FALSE(block->activeSelf());
    // The tap's two frames are enough for the countdown to start once the block is gone.
    EXPECT_TRUE(controller->man->hasStartCountdown);

    engine().advance(2.5);
    EXPECT_TRUE(GameObject::find("sprites/Water")->getComponent<Water>()->finish);
    EXPECT_FALSE(controller->man->lead->activeSelf());  // the fuse is out
    // The dialog has to be open 4.6 s after the tap, well within the 20 s limit.
    engine().advance(2.1);
    auto* dialogs = DialogController::instance();
    ASSERT_TRUE(dialogs && dialogs->current);
    EXPECT_EQ(dialogs->current->dialogType, DialogType::win);
    EXPECT_EQ(GameController::starCount, 3);
}

TEST_F(FirstLevelControllerTest, LeftAloneTheLevelIsNotWon) {
    // Longer than the 20 s limit, yet no dialog opens, because the countdown does not start while
    // the man stands on the block.
    engine().advance(30);
    auto* dialogs = DialogController::instance();
    EXPECT_FALSE(dialogs && dialogs->current);
    EXPECT_FALSE(GameObject::findObjectOfType<GameController>()->man->hasStartCountdown);
}

TEST_F(FirstLevelControllerTest, ThePauseButtonOpensThePauseDialog) {
    GameObject* pause = GameObject::find("LevelBase/UI/pause");
    ASSERT_NE(pause, nullptr);
    // A click that is not accepted stops the test here, before it looks for a dialog.
    ASSERT_TRUE(pause->getComponent<Button>()->click());
    frame();
    auto* dialogs = DialogController::instance();
    ASSERT_TRUE(dialogs && dialogs->current);
    EXPECT_EQ(dialogs->current->dialogType, DialogType::pause);
}
