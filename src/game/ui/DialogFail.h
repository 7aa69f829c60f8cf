#pragma once
// The result of a lost level: the same level again, or another screen. Every fail asks the host
// for an interstitial. The free-prize lottery button is not in the template yet (no lottery screen).
#include "game/ui/Dialog.h"
#include "game/ui/DialogWin.h"
#include "platform/widgets/Text.h"

class DialogFail : public Dialog {
public:
    Ref<Text> title;
    Ref<Text> starCountTxt;
    Ref<GameObject> levelBtn;
    Ref<GameObject> homeBtn;

    void awake() override;
    void start() override;
    // As the win dialog's: the back key leaves by the level screen.
    void OnBackPressed() override;

    void onReplay();
    void onLevel();
    void onHome();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("title", &DialogFail::title)
            .field("starCountTxt", &DialogFail::starCountTxt)
            .field("levelBtn", &DialogFail::levelBtn)
            .field("homeBtn", &DialogFail::homeBtn)
            .method("onReplay", &DialogFail::onReplay)
            .method("onLevel", &DialogFail::onLevel)
            .method("onHome", &DialogFail::onHome);
    }
};
