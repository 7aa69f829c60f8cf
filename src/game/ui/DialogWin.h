#pragma once
// The result of a won level. Its first frame records the win (the next level unlocked, the level
// counted as passed, the best stars kept) before anything is shown, so leaving at once loses
// nothing; then it reveals the stars one by one and the buttons after them. It also asks the host
// for the interstitial from the sixth level of a section on and for the one rating prompt.
//
// After the stars come the free-prize button (the lottery, see FreePrize) and the timed-gold
// counter. The skin button opens the skin screen; while the promotion runs (and was offered once)
// the promoted skin's button takes its place, to be had for a video.
#include <string>
#include <vector>

#include "game/ads/ButtonVideo.h"
#include "game/ui/Dialog.h"
#include "platform/time/Routine.h"
#include "platform/widgets/Text.h"

// What the win, fail and pause dialogs share: a covered scene change closes the dialog first (so
// the clock is restored), and the level-screen and home buttons only lead to screens that ship.
class DialogLeave {
public:
    // Subscribes the dialog's Close to the cover's before-load hook, for the dialog's lifetime;
    // without a cover there is none.
    static void attach(Dialog& dialog);

    // A button whose screen does not ship yet is hidden, so the player is never sent nowhere.
    static void hideIfMissing(GameObject* button, const std::string& scene);
    // The level button and the home button share a row: without the level screen the level
    // button is hidden and the home button takes the middle of the row.
    static void placeLevelAndHome(GameObject* levelButton, GameObject* homeButton);
    // The level screen, or home while the level screen does not ship: where the level button and
    // the back key of a result lead.
    static void toLevelScreen();
};

class DialogWin : public Dialog {
public:
    static constexpr const char* LEVEL_SCENE = "Level";
    static constexpr const char* HOME_SCENE = "Home";
    // The rating prompt comes with the first win of a section's fifth level.
    static constexpr int RATE_US_LEVEL_INDEX = 4;
    // Interstitials follow wins from this level number of a section on.
    static constexpr int INSERT_FROM_LEVEL = 6;
    // Real seconds between two shakes of the free-prize button.
    static constexpr float SHAKE_PAUSE = 2.f;

    Ref<Text> title;
    Ref<Text> starCountTxt;
    std::vector<Ref<GameObject>> stars;
    Ref<GameObject> retryBtn;
    Ref<GameObject> nextBtn;
    Ref<GameObject> levelBtn;
    Ref<GameObject> homeBtn;
    Ref<GameObject> videoBtn;
    Ref<GameObject> timeGold;
    Ref<GameObject> adIcon;
    Ref<ButtonVideo> btnVideo;
    Ref<GameObject> hand;
    Ref<GameObject> manBtn;
    Ref<GameObject> promoteBtn;

    void awake() override;
    void start() override;
    // As the fail dialog's: the interstitial is asked for before the dialog is first drawn.
    void Show() override;
    // The back key leaves by the level screen, like its button: closing the dialog alone would
    // leave the player on a finished level with no way on.
    void OnBackPressed() override;

    void onNext();
    void onRetry();
    void onLevel();
    void onHome();
    void onVideoClick();
    // The promoted skin was bought with coins, or its video watched: the plain skin button is back.
    void onPromoteManCoinUnlock();

    // Shows the title of the result and pause dialogs: "Level <n>" in the player's language.
    static void showLevelTitle(Text& title);
    // Stars collected over all sections, "collected/total".
    static std::string starCountText();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("title", &DialogWin::title)
            .field("starCountTxt", &DialogWin::starCountTxt)
            .field("stars", &DialogWin::stars)
            .field("retryBtn", &DialogWin::retryBtn)
            .field("nextBtn", &DialogWin::nextBtn)
            .field("levelBtn", &DialogWin::levelBtn)
            .field("homeBtn", &DialogWin::homeBtn)
            .field("videoBtn", &DialogWin::videoBtn)
            .field("timeGold", &DialogWin::timeGold)
            .field("adIcon", &DialogWin::adIcon)
            .field("btnVideo", &DialogWin::btnVideo)
            .field("hand", &DialogWin::hand)
            .field("manBtn", &DialogWin::manBtn)
            .field("promoteBtn", &DialogWin::promoteBtn)
            .method("onVideoClick", &DialogWin::onVideoClick)
            .method("onNext", &DialogWin::onNext)
            .method("onRetry", &DialogWin::onRetry)
            .method("onLevel", &DialogWin::onLevel)
            .method("onHome", &DialogWin::onHome);
    }

private:
    void recordWin();
    void requestInsert();
    void askForRating();
    Routine reveal();
    // Draws the eye to the free-prize button: a shake every two seconds while the dialog is up.
    Routine shake();
    // Shows the objects at scale 0 and pops them to `peak`, then settles them at 1.
    Routine popIn(std::vector<GameObject*> objects, float peak, float grow, float settle);
    // Whether playing on leads to a scene that ships (the chapter screen after the last open
    // section does not yet).
    static bool nextLeadsSomewhere();
};
