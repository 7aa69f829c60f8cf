/*
 * Plays a level built by the fixture through its timer, its outcomes and its buttons, and checks
 * what the player gets to see. A test that needs its own phase lengths writes them to limit before
 * makeLevel(); after that it calls the controller directly and plays on past the delay before a
 * dialog. What opened is read back through presenter or currentDialog(). starCount and the level
 * indices are static, so they belong to no single controller.
 */
#include <gtest/gtest.h>

#include "game/hints/HintHelpter.h"
#include "game/hints/RecordingOverlay.h"
#include "game/levelplay/Constants.h"
#include "game/levelplay/FailDetector.h"
#include "game/levelplay/LevelFixture.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/ui/LocalizationManager.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Joint2D.h"
#include "platform/time/Time.h"

class ControllerTest : public LevelFixture {};

// With three phases of 10 s the fill is (30 - t) / 30, so 10.01 s gives 19.99 / 30 = 0.6663333. A
// phase includes its last moment: at 10 s there are still three stars and at 20 s two, but at 30 s
// none is left.
TEST_F(ControllerTest, StarRuleDrainsOneThirdOfTheBarPerPhase) {
    makeLevel();
    struct Case {
        float t;
        int stars;
        float fill;
    } cases[] = {
        {0, 3, 1.f},        {10, 3, 2.f / 3.f}, {10.01f, 2, 0.6663333f},
        {20, 2, 1.f / 3.f}, {25, 1, 1.f / 6.f}, {29.5f, 1, 0.0166667f},
        {30, 0, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        controller->updateTime(c.t);
        EXPECT_FLOAT_EQ(controller->timeUsed(), c.t);
        EXPECT_EQ(GameController::starCount, c.stars);
        EXPECT_NEAR(controller->progress->fillAmount(), c.fill, 1e-5f);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(controller->stars[i]->activeSelf(), i < c.stars) << "star " << i;
        // The spark stands at the lit end of the bar.
        EXPECT_NEAR(controller->spark->transform().position().x, -3 + 6 * c.fill, 1e-4f);
    }
    EXPECT_EQ(controller->timeLeft->text, LocalizationManager::Instance().getLocalizeStringFormat("time", 0));
    // 30 - 12.2 leaves 17.8 s, which the label shows as 18.
    controller->updateTime(12.2f);
    EXPECT_EQ(controller->timeLeft->text,
              LocalizationManager::Instance().getLocalizeStringFormat("time", 18));
}

TEST_F(ControllerTest, SceneStartShowsAFullBarAndTheWholeTime) {
    // A stale count, as if left by an earlier level; the start of the scene has to replace it with
    // 3.
    GameController::starCount = 0;
    limit->Time1 = 5;
    limit->Time2 = 8;
    limit->Time3 = 12;
    makeLevel();
    EXPECT_FLOAT_EQ(controller->timeLimitTotal, 25);
    EXPECT_EQ(GameController::starCount, 3);
    EXPECT_FLOAT_EQ(controller->progress->fillAmount(), 1);
    EXPECT_EQ(controller->sparkInitPos, Vec2(3, 7));
    EXPECT_EQ(controller->timeLeft->text,
              LocalizationManager::Instance().getLocalizeStringFormat("time", 25));
    EXPECT_EQ(controller->man.get(), man);
}

TEST_F(ControllerTest, TheDailyRewardIsOfferedAtLevelStartOnceTwoLevelsArePassedUntilItsFirstClaim) {
    struct Case {
        int passed;
        int lastClaim;
        bool offered;
    } cases[] = {{1, 0, false}, {2, 0, true}, {5, 0, true}, {5, 20000, false}};
    // A last claim of 0 stands for never claimed. Dialogs, controller and man are cleared after a
    // case and a frame passes, so the next makeLevel() begins with nothing open and no second
    // controller.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        PrefManager::setLevelPassed(c.passed);
        PrefManager::setLastDailyRewardClaim(c.lastClaim);
        makeLevel();
        EXPECT_EQ(presenter->IsDialogShowing(DialogType::dailyReward), c.offered);
        while (presenter->IsDialogShowing()) presenter->CloseCurrentDialog();
        GameObject::destroy(&controller->gameObject());
        GameObject::destroy(manObj);
        frame();
    }
}

TEST_F(ControllerTest, WinOpensTheWinDialogTwoSecondsLaterAndLocksTheMan) {
    makeLevel();
    controller->onLevelComplete();
    play(1.9);
    EXPECT_FALSE(presenter->current);
    play(0.2);
    EXPECT_EQ(currentDialog(), DialogType::win);
    EXPECT_EQ(GameController::starCount, 3);  // won before any tap
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(man->head->getComponent<HingeJoint2D>()->breakForce(), Man::LOCKED_BREAK_FORCE);
}

TEST_F(ControllerTest, TwoStarWinOffersCollectStarWhileTodaysCountIsBelowTheLimit) {
    makeLevel();
    PrefManager::setCollectStarShowCount(4);  // the remote default allows 5 a day
    // 15 s lies in the second phase, so this is a two-star win. With four offers counted one more
    // is allowed, and opening it brings the count to 5.
    controller->updateTime(15);
    controller->onLevelComplete();
    play(2.1);
    EXPECT_EQ(currentDialog(), DialogType::collectStar);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 5);
}

TEST_F(ControllerTest, TwoStarWinShowsTheWinDialogOnceTodaysOffersAreUsed) {
    makeLevel();
    PrefManager::setCollectStarShowCount(5);
    controller->updateTime(15);
    controller->onLevelComplete();
    play(2.1);
    EXPECT_EQ(currentDialog(), DialogType::win);
    EXPECT_EQ(PrefManager::getCollectStarShowCount(), 5);
}

TEST_F(ControllerTest, DetectedFailureThenBurnOutStopsTheRetryCountdownAndShowsLose) {
    // The fuse lasts 1 + 1 + 1 = 3 s. The failure is detected at 1.5 s and the burn-out has come
    // by 3.1 s; it takes the retry countdown down first, and the lose dialog follows about two
    // seconds later.
    limit->Time1 = limit->Time2 = limit->Time3 = 1;
    makeLevel();
    man->startCountdown();
    play(1.5);
    controller->onFailDetected();
    EXPECT_TRUE(controller->failTry->activeSelf());
    EXPECT_EQ(controller->failTry->getComponent<FailToTry>()->txt->text, "3");
    play(1.6);  // the fuse burns out at 3 s, during the 3-2-1
    EXPECT_FALSE(controller->failTry->activeSelf());
    EXPECT_FALSE(presenter->current);
    play(2.1);
    EXPECT_EQ(currentDialog(), DialogType::lose);
    EXPECT_FALSE(SceneManager::isLoadPending());  // the countdown never reached its restart
}

TEST_F(ControllerTest, SkipWinsWithThreeStarsAfterAShortDelay) {
    makeLevel();
    man->startCountdown();
    play(25);
    ASSERT_EQ(GameController::starCount, 1);
    Time::setTimeScale(0);  // as behind a hint step
    controller->onSkip();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(GameController::starCount, 3);
    play(0.35);
    EXPECT_EQ(currentDialog(), DialogType::win);
    // That makes 35.35 s of play, past the 30 s fuse, and the win dialog is still the only one
    // opened.
    play(10);  // the fuse is out: no explosion
    EXPECT_EQ(dialogsOpened, 1);
}

TEST_F(ControllerTest, MenuOpensPause) {
    makeLevel();
    controller->onMenu();
    EXPECT_EQ(currentDialog(), DialogType::pause);
}

TEST_F(ControllerTest, HintOnTheVeryFirstLevelDoesNothing) {
    RecordingOverlay recordings(dir);
    GameObject::create("sprites");
    GameObject::create("block", GameObject::find("sprites"))->setTag(Constants::Tag::Tag_Clickable);
    auto* hints = GameObject::create("hints")->addComponent<HintHelpter>();
    // The recording is playable, as its index 0 finds the one clickable prop made above. That
    // leaves the level index as the only thing to hold the hint back.
    hints->readRecording(recordings.write("Hints/Test/level", R"({"hints": [{"time": 1, "index": 0}]})"));
    makeLevel();
    LevelManager::sectionIndex = 0;
    LevelManager::levelIndex = 0;
    controller->onHint();
    EXPECT_FALSE(HintHelpter::reloadFromHintClick);
    LevelManager::levelIndex = 1;
    controller->onHint();
    EXPECT_TRUE(HintHelpter::reloadFromHintClick);
    EXPECT_TRUE(SceneManager::isLoadPending());
}

TEST_F(ControllerTest, CreationDeactivatesTheFailDetectorAndOutcomesKeepItOff) {
    auto* detectorObj = GameObject::create("FailDetector");
    detectorObj->addComponent<FailDetector>();
    makeLevel();
    EXPECT_FALSE(detectorObj->activeSelf());
    // Switched on again by hand, so the next check shows what onFail() does and not what creation
    // did.
    detectorObj->setActive(true);
    controller->onFail();
    EXPECT_FALSE(detectorObj->activeSelf());
    play(2.1);
    EXPECT_EQ(currentDialog(), DialogType::lose);
}
