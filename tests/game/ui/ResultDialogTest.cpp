/*
 * Opens the win, fail, pause and collect-star dialogs on a real DialogController and checks what
 * they store, announce, ask of the host and load next. The tests go through open(), which sets the
 * level and the stars before the dialog is shown, and then move real time by hand so that stars,
 * buttons and closing can be checked at chosen moments. Announcements are kept as text in Heard,
 * host requests in the fixture's vector, and both start empty for a test. Levels are zero-based
 * here, while titles and scene names count from one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/ASSDK.h"
#include "game/ads/AdsControl.h"
#include "game/levelplay/GameController.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/progression/StoreFixture.h"
#include "game/rewards/DailyCalendar.h"
#include "game/ui/DialogCollectStar.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogFail.h"
#include "game/ui/DialogPause.h"
#include "game/ui/DialogWin.h"
#include "game/ui/MessageManager.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/host/HostChannel.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/widgets/Button.h"
#include "support/NotingHost.h"

namespace {
// What the store held when each announcement arrived.
struct Heard {
    // Static because the subscribed handlers are static functions with no fixture to write to. The
    // lines therefore outlive a test, and SetUp has to clear them.
    static inline std::vector<std::string> lines;
    // Reads section 0 and the current level at the moment of the call, so a line proves which
    // writes came before the announcement. It ignores the section a message carries.
    static std::string state() {
        return "unlock " + std::to_string(PrefManager::getUnlockLevel(0)) + " passed " +
               std::to_string(PrefManager::getLevelPassed()) + " star " +
               std::to_string(PrefManager::getStar(0, LevelManager::levelIndex));
    }
    static void passed() { lines.push_back("NEW_LEVEL_PASSED: " + state()); }
    static void stars(int section) {
        lines.push_back("STARS_UPDATE " + std::to_string(section) + ": " + state());
    }
};

// A level scene's presenter with the shipped dialog templates, the run's bridge and ads facade,
// and a host that notes what it is asked.
class ResultDialogTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The calendar done, so the daily reward does not open over the next screen by itself.
        PrefManager::setDailyRewardClaimCount(DailyCalendar::DAYS);
        // The host is given the fixture's own vector, the one count() searches and a test may
        // clear between rounds.
        HostChannel::setHost(std::make_unique<NotingHost>(requests));
        GameObject::create("ASSDK")->addComponent<ASSDK>();
        GameObject::create("AdsControl")->addComponent<AdsControl>();
        // A plain pointer to a component of the current scene. After a scene change it has to be
        // fetched again, as the back key test does.
        presenter =
            SceneLoader::instantiate("Prefabs/Dialogs/DialogController")->getComponent<DialogController>();
        Heard::lines.clear();
        MessageManager::instance().Subscribe(MessageManager::NEW_LEVEL_PASSED, funsig<>(&Heard::passed));
        MessageManager::instance().Subscribe(MessageManager::STARS_UPDATE, funsig<int>(&Heard::stars));
        Time::setTimeScale(1);
    }

    // Opens a dialog in place of the current one and returns it as D. If another kind came up, the
    // cast gives null, which is reported by EXPECT_NE because gtest's ASSERT macros need a
    // function that returns void.
    template <class D>
    D* open(DialogType type, int level, int stars) {
        // Both values are set before ShowDialog, so the dialog finds them from its first moment.
        // The section is left alone, which lets a test choose it beforehand.
        LevelManager::levelIndex = level;
        GameController::starCount = stars;
        presenter->ShowDialog(type, DialogShow::REPLACE_CURRENT);
        auto* d = dynamic_cast<D*>(presenter->current.get());
        EXPECT_NE(d, nullptr);
        // One frame lets the new dialog start before the caller looks at it.
        frame();
        return d;
    }
    // A win shown to its end and closed.
    void win(int level, int stars) {
        // Two seconds outlast the star sequence, and the half second after the close lets the
        // dialog finish closing before the next one opens.
        open<DialogWin>(DialogType::win, level, stars);
        realTime(2);
        presenter->CloseCurrentDialog();
        realTime(0.5);
    }
    // The game clock stands behind a dialog, so this is real time only.
    void realTime(double seconds) { engine().advance(seconds); }
    // Looks at the object's own flag, not its parents', and counts an empty reference as not
    // shown.
    static bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    // The path starts below the dialog's own object. A path that finds nothing gives false, so a
    // renamed button fails the test's ASSERT_TRUE.
    static bool click(Dialog& d, const char* path) {
        GameObject* button = d.gameObject().findChild(path);
        return button && button->getComponent<Button>()->click();
    }
    // Compares whole strings, so "showInsert M" and "showInsert N" are counted apart.
    int count(const std::string& request) const {
        return int(std::count(requests.begin(), requests.end(), request));
    }

    std::vector<std::string> requests;
    DialogController* presenter = nullptr;
};
}  // namespace

TEST_F(ResultDialogTest, AWinIsStoredWithTheBestStarsAndSurvivesAReopenedStore) {
    // With level 2 the newest unlocked one, winning it is a first win: unlock goes from 2 to 3 and
    // passed from 0 to 1.
    PrefManager::setUnlockLevel(0, 2);
    win(2, 2);
    EXPECT_EQ(PrefManager::getUnlockLevel(0), 3);
    EXPECT_EQ(PrefManager::getLevelPassed(), 1);
    EXPECT_EQ(PrefManager::getStar(0, 2), 2);

    win(2, 1);  // worse: nothing changes, nothing is announced
    win(2, 3);  // better stars, but not a first win
    // Three wins give three lines. The first line already reads unlock 3 and star 2, so all the
    // writes come before the first announcement, and NEW_LEVEL_PASSED goes out ahead of
    // STARS_UPDATE.
    EXPECT_EQ(Heard::lines, (std::vector<std::string>{
                                "NEW_LEVEL_PASSED: unlock 3 passed 1 star 2",
                                "STARS_UPDATE 0: unlock 3 passed 1 star 2",
                                "STARS_UPDATE 0: unlock 3 passed 1 star 3",
                            }));
    // Only the best result of a level counts: 3, not 2 + 1 + 3.
    EXPECT_EQ(LevelManager::totalStarGeted(), 3);

    // Reopening the same file makes the values come from what was saved, not from memory.
    KeyValueStore::close();
    KeyValueStore::open(storeFile);
    EXPECT_EQ(PrefManager::getUnlockLevel(0), 3);
    EXPECT_EQ(PrefManager::getLevelPassed(), 1);
    EXPECT_EQ(PrefManager::getStar(0, 2), 3);
}

TEST_F(ResultDialogTest, StarsAppearOneByOneThenNextPlaysTheFollowingLevel) {
    auto* d = open<DialogWin>(DialogType::win, 3, 2);
    EXPECT_EQ(d->title->text, "Level 4");
    EXPECT_EQ(d->starCountTxt->text, "2/" + std::to_string(LevelManager::totalStars()));
    // With two stars earned, the first is out after the opening frame, the second by 0.35 s, and
    // the buttons by 1.35 s.
    EXPECT_TRUE(shown(d->stars[0]));
    EXPECT_FALSE(shown(d->stars[1]));
    EXPECT_FALSE(shown(d->nextBtn));
    // An effect enters the cache when it is first played with sound on, so the key shows that it
    // was asked for, though not how often.
    EXPECT_EQ(SoundManager::Instance().soundCache.count(SoundManager::Sound::star), 1u);
    EXPECT_EQ(SoundManager::Instance().soundCache.count(SoundManager::Sound::win), 1u);
    realTime(0.35);
    EXPECT_TRUE(shown(d->stars[1]));
    EXPECT_FALSE(shown(d->stars[2]));
    realTime(1);
    EXPECT_TRUE(shown(d->nextBtn));
    EXPECT_TRUE(shown(d->retryBtn));
    // The level screen's button waits for its screen to ship.
    EXPECT_EQ(shown(d->levelBtn), SceneLoader::sceneExists(DialogWin::LEVEL_SCENE));
    EXPECT_TRUE(shown(d->homeBtn));

    ASSERT_TRUE(click(*d, "panel/btn_next"));
    EXPECT_EQ(LevelManager::levelIndex, 4);
    EXPECT_EQ(LevelManager::lastSceneName, "fall_5");
    // No frame has run since the click, so the load is still waiting and the dialog can be checked
    // on its request alone.
    EXPECT_TRUE(SceneManager::isLoadPending());
}

TEST_F(ResultDialogTest, RetryAfterAWinPlaysTheSameLevelAgain) {
    auto* d = open<DialogWin>(DialogType::win, 6, 1);
    // A win shows its buttons only after the stars, so the wait has to come before the click.
    realTime(2);
    ASSERT_TRUE(click(*d, "panel/btn_retry"));
    EXPECT_EQ(LevelManager::levelIndex, 6);
    EXPECT_EQ(LevelManager::lastSceneName, "fall_7");
    EXPECT_TRUE(SceneManager::isLoadPending());
}

TEST_F(ResultDialogTest, TheFailDialogOffersRetryAtOnceAndPlaysTheSameLevelAgain) {
    auto* d = open<DialogFail>(DialogType::lose, 6, 0);
    EXPECT_EQ(d->title->text, "Level 7");
    EXPECT_EQ(shown(d->levelBtn), SceneLoader::sceneExists(DialogWin::LEVEL_SCENE));
    EXPECT_TRUE(shown(d->homeBtn));
    EXPECT_EQ(SoundManager::Instance().soundCache.count(SoundManager::Sound::fail), 1u);
    // Clicked after the opening frame alone, with no wait as after a win.
    ASSERT_TRUE(click(*d, "panel/btn_retry"));
    EXPECT_EQ(LevelManager::levelIndex, 6);
    EXPECT_EQ(LevelManager::lastSceneName, "fall_7");
    EXPECT_TRUE(SceneManager::isLoadPending());
    EXPECT_EQ(PrefManager::getUnlockLevel(0), 0);  // a loss records nothing
}

TEST_F(ResultDialogTest, NextAtASectionsEndPlaysTheNextSectionOrSaysItIsLocked) {
    // Seesaw needs more stars: next is still offered, and leads to the section screen, which says
    // why (LevelManagerTest follows it there).
    auto* d = open<DialogWin>(DialogType::win, 9, 3);
    realTime(2);
    EXPECT_TRUE(shown(d->retryBtn));
    EXPECT_TRUE(shown(d->nextBtn));
    presenter->CloseCurrentDialog();
    realTime(0.5);

    // Five levels at 3 stars make 15, and the 3 from level 9 bring the total to 18, which is
    // enough to open the next section.
    for (int l = 0; l < 5; ++l) PrefManager::setStar(0, l, 3);
    // These stars were written without a win, so the test announces them itself.
    MessageManager::instance().Publish(MessageManager::STARS_UPDATE, 0);
    d = open<DialogWin>(DialogType::win, 9, 3);
    realTime(2);
    ASSERT_TRUE(shown(d->nextBtn));
    ASSERT_TRUE(click(*d, "panel/btn_next"));
    EXPECT_EQ(LevelManager::lastSceneName, "seesaw_1");
}

TEST_F(ResultDialogTest, InterstitialsFollowWinsFromTheSixthLevelAndEveryFail) {
    // Index 4 is the fifth level and brings no ad, index 5 is the sixth and brings one. The same
    // loss is listed twice to show that a repeated fail brings an ad again.
    const struct {
        DialogType type;
        int level;
        int inserts;
    } cases[] = {
        {DialogType::win, 0, 0}, {DialogType::win, 4, 0},  {DialogType::win, 5, 1},
        {DialogType::win, 9, 1}, {DialogType::lose, 0, 1}, {DialogType::lose, 0, 1},
    };
    for (auto c : cases) {
        // Cleared each round, so the expected number belongs to this dialog alone.
        requests.clear();
        // Opened as the base type, since the rows mix both kinds of dialog.
        open<Dialog>(c.type, c.level, 3);
        const char* group = c.type == DialogType::win ? "showInsert M" : "showInsert N";
        EXPECT_EQ(count(group), c.inserts) << int(c.type) << " " << c.level;
        presenter->CloseCurrentDialog();
        realTime(0.5);
    }
}

TEST_F(ResultDialogTest, TheRatingPromptComesOnceWithAFifthLevel) {
    win(3, 3);
    win(4, 3);
    win(4, 3);
    // open() sets only the level, so the last win is the fifth level of another section, and it
    // must not prompt again.
    LevelManager::sectionIndex = 1;
    win(4, 3);
    EXPECT_EQ(count("showRateUs"), 1);
    // The default of 1 makes a key that was never written fail the check.
    EXPECT_EQ(store().getInt("showRateUs", 1), 0);
}

TEST_F(ResultDialogTest, PauseStopsTheClockUntilResumeAndSwitchesSoundAndMusic) {
    auto* d = open<DialogPause>(DialogType::pause, 0, 0);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(d->sound->sprite, d->soundOn);
    EXPECT_EQ(d->music->sprite, d->musicOn);

    ASSERT_TRUE(click(*d, "panel/btn_sound"));
    ASSERT_TRUE(click(*d, "panel/btn_music"));
    EXPECT_FALSE(PrefManager::isSoundEnable());
    EXPECT_FALSE(PrefManager::isBgMusiceEnable());
    EXPECT_EQ(d->sound->sprite, d->soundOff);
    EXPECT_EQ(d->music->sprite, d->musicOff);
    // Only music is clicked a second time, which shows that the button switches both ways.
    ASSERT_TRUE(click(*d, "panel/btn_music"));
    EXPECT_TRUE(PrefManager::isBgMusiceEnable());
    EXPECT_EQ(d->music->sprite, d->musicOn);

    ASSERT_TRUE(click(*d, "panel/btn_resume"));
    EXPECT_EQ(Time::timeScale(), 1);
    // The controller stops counting the dialog as showing at once, with no time given for closing.
    EXPECT_FALSE(presenter->IsDialogShowing());
}

TEST_F(ResultDialogTest, ACoveredSceneChangeClosesTheDialogAndRestoresTheClockFirst) {
    // Brings in the cover manager, so the load waits behind an animation instead of being pending
    // right after the click.
    SceneLoader::instantiate("Prefabs/PersistentRoot");
    ASSERT_NE(SceneAnimCoverManager::Instance(), nullptr);
    Time::setTimeScale(0.5f);  // a running level's own scale, so the close is told from the load's reset
    auto* d = open<DialogFail>(DialogType::lose, 0, 0);
    // A Ref instead of the plain pointer, so the callback can ask whether the dialog still exists.
    Ref<Dialog> fail(d);
    bool closedFirst = false;
    // No clock has this scale, so if the callback never ran the check below fails.
    float clockBeforeLoad = -1;
    SceneAnimCoverManager::Instance()->actionBeforeLoadScene.add([&] {
        closedFirst = fail && fail->isClosing() && !presenter->IsDialogShowing();
        clockBeforeLoad = Time::timeScale();
    });
    ASSERT_TRUE(click(*d, "panel/btn_retry"));
    realTime(1.5);
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(clockBeforeLoad, 0.5f);
    EXPECT_EQ(SceneManager::activeSceneName(), "fall_1");
}

TEST_F(ResultDialogTest, TheCollectStarOfferAlwaysEndsInTheWinDialog) {
    // The offer opens with 1 star. Skipping and the back key keep it, while the finished video
    // raises it to 3.
    const struct {
        const char* how;
        int stars;
    } cases[] = {{"skip", 1}, {"video", 3}, {"back key", 1}};
    for (auto c : cases) {
        SCOPED_TRACE(c.how);
        auto* d = open<DialogCollectStar>(DialogType::collectStar, 0, 1);
        EXPECT_TRUE(d->stars[0]->activeSelf());
        EXPECT_FALSE(d->stars[1]->activeSelf());
        AdsControl::Instance()->onRewardVideoComplete.raise("Win");  // not its code
        EXPECT_TRUE(presenter->isTopDialog(DialogType::collectStar));

        if (std::string(c.how) == "skip") {
            ASSERT_TRUE(click(*d, "panel/btn_no_thanks"));
        } else if (std::string(c.how) == "video") {
            AdsControl::Instance()->onRewardVideoComplete.raise("CollectStar");
        } else {
            // The press is picked up by the next frame.
            Input::pressBack();
            frame();
        }
        realTime(0.1);
        EXPECT_TRUE(presenter->isTopDialog(DialogType::win));
        EXPECT_EQ(PrefManager::getStar(0, 0), c.stars);
        presenter->CloseCurrentDialog();
        realTime(0.5);
        // The store keeps the best result, so the 3 from the video would otherwise hide the 1
        // expected from the back key.
        store().deleteAll();
    }
}

TEST_F(ResultDialogTest, TheBackKeyOnAResultLeavesByTheLevelScreenInsteadOfStrandingThePlayer) {
    // The loads have to build real scenes, because the test goes on with the DialogController of
    // the new one.
    SceneLoader::install();
    SceneLoader::instantiate("Prefabs/PersistentRoot");
    // The level screen once it ships; home until then.
    const std::string expected =
        SceneLoader::sceneExists(DialogWin::LEVEL_SCENE) ? DialogWin::LEVEL_SCENE : DialogWin::HOME_SCENE;
    // The second round starts in the scene the first one led to, using the presenter fetched
    // there.
    for (DialogType type : {DialogType::win, DialogType::lose}) {
        SCOPED_TRACE(int(type));
        open<Dialog>(type, 0, 3);
        realTime(2);
        Input::pressBack();
        frame();
        // Checked while the cover is still moving: the target is known before the scene has
        // changed.
        EXPECT_TRUE(SceneAnimCoverManager::Instance()->isAnimating);
        EXPECT_EQ(SceneAnimCoverManager::Instance()->sceneName, expected);
        realTime(1.5);
        EXPECT_EQ(SceneManager::activeSceneName(), expected);
        // The new scene's dialogs, with nothing left open.
        presenter = DialogController::instance();
        ASSERT_NE(presenter, nullptr);
        EXPECT_FALSE(presenter->IsDialogShowing());
    }
}
