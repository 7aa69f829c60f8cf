/*
 * Runs the win dialog and the leaving rules it shares with the fail and pause dialogs. start
 * stores the win, hides the buttons, fills in the texts and starts reveal, a routine that pops in
 * the earned stars, the free-prize button, the timed gold and last the remaining buttons. Finished
 * videos and the coin unlock of the promoted skin come back through the subscriptions made in
 * awake, and may arrive before the reveal has reached the skin button.
 */
#include "game/ui/DialogWin.h"

#include <algorithm>

#include "game/ads/ASSDK.h"
#include "game/ads/AdsControl.h"
#include "game/characters/DialogCharactor.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/levelplay/GameController.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/rewards/FreePrize.h"
#include "game/ui/LocalizationText.h"
#include "game/ui/MessageManager.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Tween.h"
#include "platform/widgets/RectTransform.h"

REGISTER_COMPONENT(DialogWin);

void DialogLeave::attach(Dialog& dialog) {
    // The dialog is also given as the owner of the subscription, since the lambda holds it by
    // reference and must not outlive it.
    if (auto* cover = SceneAnimCoverManager::Instance())
        cover->actionBeforeLoadScene.add(dialog, [&dialog] { dialog.Close(); });
}

void DialogLeave::hideIfMissing(GameObject* button, const std::string& scene) {
    if (button && !SceneLoader::sceneExists(scene)) button->setActive(false);
}

void DialogLeave::placeLevelAndHome(GameObject* levelButton, GameObject* homeButton) {
    if (SceneLoader::sceneExists(DialogWin::LEVEL_SCENE)) return;
    if (levelButton) levelButton->setActive(false);
    // Only x changes, so the home button keeps its height. Without a RectTransform it stays where
    // it is.
    if (auto* rect = homeButton ? homeButton->getComponent<RectTransform>() : nullptr)
        rect->anchoredPosition.x = 0;
}

void DialogLeave::toLevelScreen() {
    SceneAnimCoverManager::loadCovered(
        SceneLoader::sceneExists(DialogWin::LEVEL_SCENE) ? DialogWin::LEVEL_SCENE : DialogWin::HOME_SCENE);
}

void DialogWin::awake() {
    Dialog::awake();
    DialogLeave::attach(*this);
    MessageManager::instance().Subscribe(MessageManager::MAN_PROMOTE_COIN_UNLOCK,
                                         funsig<>(this, &DialogWin::onPromoteManCoinUnlock));
    AdsControl::subscribe(*this, [this](const std::string& from) {
        if (from == "Win") {
            FreePrize::openLottery();
            return;
        }
        if (from != DialogCharactor::VIDEO_CODE) return;
        // The skin screen may be open over this and give the skin itself; it is given once.
        DialogManUnlock::unlockPromoteMan();
        // Harmless if the unlock message has already run it: the second call finds manBtn active
        // and ends in the same state.
        onPromoteManCoinUnlock();
    });
}

void DialogWin::start() {
    Dialog::start();
    if (title) showLevelTitle(*title);
    // Must come before starCountText below, or the total would miss the stars just won.
    recordWin();
    // The buttons wait for the stars.
    for (GameObject* o : {retryBtn.get(), nextBtn.get(), levelBtn.get(), videoBtn.get(), timeGold.get(),
                          manBtn.get(), promoteBtn.get()})
        if (o) o->setActive(false);
    FreePrize::present(adIcon.get(), btnVideo.get(), hand.get());
    DialogLeave::hideIfMissing(homeBtn.get(), HOME_SCENE);
    DialogLeave::placeLevelAndHome(levelBtn.get(), homeBtn.get());
    if (starCountTxt) starCountTxt->text = starCountText();
    // The reveal runs on over later frames, so the sound and the rating prompt below do not wait
    // for it.
    Routines::start(*this, reveal());
    SoundManager::Instance().playSound(SoundManager::Sound::win);
    askForRating();
}

void DialogWin::Show() {
    // Tested before Dialog::Show, so a Show with showCalled already set makes no second request.
    if (!showCalled) requestInsert();
    Dialog::Show();
}

void DialogWin::showLevelTitle(Text& title) {
    LocalizationText::show(title, "LEVEL_dialog_title", LevelManager::getLevelName());
}

std::string DialogWin::starCountText() {
    return std::to_string(LevelManager::totalStarGeted()) + "/" + std::to_string(LevelManager::totalStars());
}

// Everything is stored before anything is announced, so every listener reads the whole result.
void DialogWin::recordWin() {
    const int section = LevelManager::sectionIndex;
    const int level = LevelManager::levelIndex;
    // Both comparisons are made before any write, because storing changes their answers. With
    // unlock level 3, winning index 3 is a first win and stores 4; replaying index 3 then gives 3
    // >= 4, false, and is not counted as passed again. An equal star count is neither stored nor
    // announced.
    const bool firstWin = level >= PrefManager::getUnlockLevel(section);
    const bool moreStars = GameController::starCount > PrefManager::getStar(section, level);
    if (firstWin) {
        PrefManager::setUnlockLevel(section, level + 1);
        PrefManager::setLevelPassed(PrefManager::getLevelPassed() + 1);
    }
    if (moreStars) PrefManager::setStar(section, level, GameController::starCount);
    if (firstWin) MessageManager::instance().Publish(MessageManager::NEW_LEVEL_PASSED);
    if (moreStars) MessageManager::instance().Publish(MessageManager::STARS_UPDATE, section);
}

void DialogWin::requestInsert() {
    ASSDK* sdk = ASSDK::instance();
    // levelIndex counts from 0: index 4 gives 5 < 6 and returns, while index 5 gives 6 and goes
    // on.
    if (!sdk || LevelManager::levelIndex + 1 < INSERT_FROM_LEVEL) return;
    sdk->showInsertNumber += 1;
    if (sdk->showInsertNumber >= 1) {
        sdk->showInsertNumber = 0;
        sdk->showInsert("M");
    }
}

void DialogWin::askForRating() {
    KeyValueStore& store = KeyValueStore::instance();
    if (LevelManager::levelIndex != RATE_US_LEVEL_INDEX || store.getInt("showRateUs", 1) != 1) return;
    // Cleared before the prompt is asked for, so it is not asked twice. Without an SDK the one
    // chance is spent all the same.
    store.setInt("showRateUs", 0);
    if (ASSDK* sdk = ASSDK::instance()) sdk->showRateUs();
    Log::info("rate us");
}

bool DialogWin::nextLeadsSomewhere() {
    const int levels = static_cast<int>(LevelManager::getCurrentSection().sceneName.size());
    // In a section of 20 levels, index 18 gives 19 < 20 and has a next level; index 19 gives 20 <
    // 20, false, and the next section decides.
    if (LevelManager::levelIndex + 1 < levels) return true;
    const int next = LevelManager::sectionIndex + 1;
    if (next < LevelManager::getSectionCount() && LevelManager::isSectionOpen(next)) return true;
    return SceneLoader::sceneExists("Section");
}

// Takes the list by value, so the routine's own copy lasts across its waits. The pointers must not
// be null, which the callers check. The objects move together, so the time taken does not depend
// on their number, and an empty list still waits for grow plus settle.
Routine DialogWin::popIn(std::vector<GameObject*> objects, float peak, float grow, float settle) {
    for (GameObject* o : objects) {
        o->setActive(true);
        o->transform().setLocalScale({0, 0});
        Tweens::scale(*o, {peak, peak}, grow);
    }
    // Real time, so the animation does not depend on the game clock, which may be stopped while a
    // dialog is up.
    co_await WaitSeconds{grow, Clock::Real};
    for (GameObject* o : objects) Tweens::scale(*o, {1, 1}, settle);
    co_await WaitSeconds{settle, Clock::Real};
}

Routine DialogWin::reveal() {
    // Limited by the star objects there are: 3 stars earned with 2 objects shows 2.
    const int earned = std::min<int>(GameController::starCount, static_cast<int>(stars.size()));
    for (int i = 0; i < earned; ++i) {
        SoundManager::Instance().playSound(SoundManager::Sound::star);
        // Each star is awaited, which makes them appear in turn, 0.2 + 0.1 = 0.3 seconds apart. An
        // empty slot still plays its sound but takes no time.
        if (GameObject* star = stars[static_cast<std::size_t>(i)].get())
            co_await popIn(std::vector<GameObject*>(1, star), 1.4f, 0.2f, 0.1f);
    }
    if (videoBtn) {
        co_await popIn(std::vector<GameObject*>(1, videoBtn.get()), 1.2f, 0.12f, 0.083f);
        // Started only after popIn has settled, since both tween this button's scale. It is not
        // awaited, because it loops and would hold up the buttons below.
        Routines::start(*this, shake());
    }
    if (timeGold) co_await popIn(std::vector<GameObject*>(1, timeGold.get()), 1.2f, 0.12f, 0.083f);
    co_await WaitSeconds{0.2f, Clock::Real};

    std::vector<GameObject*> buttons;
    // start hid these buttons, so one left out of the list stays hidden.
    if (nextBtn && nextLeadsSomewhere()) buttons.push_back(nextBtn.get());
    if (retryBtn) buttons.push_back(retryBtn.get());
    if (levelBtn && SceneLoader::sceneExists(LEVEL_SCENE)) buttons.push_back(levelBtn.get());
    const bool promoting = PrefManager::getManPromoteShowCount() >= 1 && ManStyleManager::isHaveManPromote();
    // One skin button at most is added, and the choice is made only now, so an unlock during the
    // stars is taken into account.
    if (GameObject* skin = promoting ? promoteBtn.get() : manBtn.get()) buttons.push_back(skin);
    co_await popIn(buttons, 1.2f, 0.12f, 0.083f);
}

Routine DialogWin::shake() {
    constexpr std::pair<float, float> STEPS[] = {{0.8f, 0.1f}, {1.1f, 0.1f}, {1.f, 0.067f}};
    for (;;) {
        for (auto [scale, seconds] : STEPS) {
            // Looked at again after each wait, as the button may be gone by then; that ends the
            // routine. One round takes 0.1 + 0.1 + 0.067 = 0.267 seconds, ends at scale 1 and is
            // followed by the pause.
            if (!videoBtn) co_return;
            Tweens::scale(*videoBtn, {scale, scale}, seconds);
            co_await WaitSeconds{seconds, Clock::Real};
        }
        co_await WaitSeconds{SHAKE_PAUSE, Clock::Real};
    }
}

void DialogWin::onNext() { LevelManager::playNext(); }

void DialogWin::onRetry() { LevelManager::playGame(); }

void DialogWin::OnBackPressed() { DialogLeave::toLevelScreen(); }

void DialogWin::onLevel() { DialogLeave::toLevelScreen(); }

void DialogWin::onPromoteManCoinUnlock() {
    // Read before promoteBtn is hidden. Otherwise a visible promotion would count as not shown,
    // and manBtn would not take its place.
    const bool shown = (promoteBtn && promoteBtn->activeSelf()) || (manBtn && manBtn->activeSelf());
    if (promoteBtn) promoteBtn->setActive(false);
    // Before the reveal reaches the buttons, the reveal shows the right one itself.
    if (manBtn && shown) manBtn->setActive(true);
}

void DialogWin::onHome() { SceneAnimCoverManager::loadCovered(HOME_SCENE); }

void DialogWin::onVideoClick() { FreePrize::click(adIcon.get(), btnVideo.get(), hand.get()); }
