#pragma once
// The result of a lost level: the same level again, another screen, or the free-prize lottery (see
// FreePrize). Every fail asks the host for an interstitial.
#include "game/ui/Dialog.h"
#include "game/ui/DialogWin.h"
#include "platform/widgets/Text.h"

class DialogFail : public Dialog {
public:
    Ref<Text> title;
    Ref<Text> starCountTxt;
    Ref<GameObject> levelBtn;
    Ref<GameObject> homeBtn;
    Ref<GameObject> adIcon;
    Ref<ButtonVideo> btnVideo;
    Ref<GameObject> hand;

    void awake() override;
    void start() override;
    // The interstitial is asked for before the dialog is first drawn: it covers the screen while it
    // shows, and the dialog is there when it closes.
    void Show() override;
    // As the win dialog's: the back key leaves by the level screen.
    void OnBackPressed() override;

    void onReplay();
    void onLevel();
    void onHome();
    void onVideoClick();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("title", &DialogFail::title)
            .field("starCountTxt", &DialogFail::starCountTxt)
            .field("levelBtn", &DialogFail::levelBtn)
            .field("homeBtn", &DialogFail::homeBtn)
            .field("adIcon", &DialogFail::adIcon)
            .field("btnVideo", &DialogFail::btnVideo)
            .field("hand", &DialogFail::hand)
            .method("onVideoClick", &DialogFail::onVideoClick)
            .method("onReplay", &DialogFail::onReplay)
            .method("onLevel", &DialogFail::onLevel)
            .method("onHome", &DialogFail::onHome);
    }

private:
    void requestInsert();
};
