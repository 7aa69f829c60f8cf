#pragma once
// The level's pause menu: resume (closing it restores the clock), another screen, and the sound
// and music switches, each showing its state by the icon on its button.
#include "game/ui/Dialog.h"
#include "game/ui/DialogWin.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class DialogPause : public Dialog {
public:
    Ref<Text> title;
    Ref<Image> sound;
    Ref<Image> music;
    const Sprite* soundOn = nullptr;
    const Sprite* soundOff = nullptr;
    const Sprite* musicOn = nullptr;
    const Sprite* musicOff = nullptr;
    Ref<GameObject> levelBtn;
    Ref<GameObject> homeBtn;

    void awake() override;
    void start() override;

    void onResume();
    void onLevel();
    void onHome();
    void onSound();
    void onMusic();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("title", &DialogPause::title)
            .field("sound", &DialogPause::sound)
            .field("music", &DialogPause::music)
            .field("soundOn", &DialogPause::soundOn)
            .field("soundOff", &DialogPause::soundOff)
            .field("musicOn", &DialogPause::musicOn)
            .field("musicOff", &DialogPause::musicOff)
            .field("levelBtn", &DialogPause::levelBtn)
            .field("homeBtn", &DialogPause::homeBtn)
            .method("onResume", &DialogPause::onResume)
            .method("onLevel", &DialogPause::onLevel)
            .method("onHome", &DialogPause::onHome)
            .method("onSound", &DialogPause::onSound)
            .method("onMusic", &DialogPause::onMusic);
    }

private:
    void showSettings();
    // Leaving closes the dialog at once, without its closing animation.
    void leaveTo(const char* scene);
};
