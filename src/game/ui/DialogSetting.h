#pragma once
// The settings: sound, music and language, each acting at once and kept in the store. The sound and
// music buttons show their state by their icon. A hidden button switches the test mode on at its
// tenth press in one opening (and pays 1000 coins then and at every further press); the mode lasts
// until the process ends.
#include "game/ui/Dialog.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class DialogSetting : public Dialog {
public:
    static constexpr int TEST_MODE_PRESSES = 10;
    static constexpr int TEST_MODE_COINS = 1000;

    Ref<Image> sound;
    Ref<Image> music;
    const Sprite* soundOn = nullptr;
    const Sprite* soundOff = nullptr;
    const Sprite* musicOn = nullptr;
    const Sprite* musicOff = nullptr;
    Ref<Text> language;
    int testModeCount = 0;

    void start() override;

    void onSound();
    void onMusic();
    void onChangeLanguage();
    void openTestMode();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("sound", &DialogSetting::sound)
            .field("music", &DialogSetting::music)
            .field("soundOn", &DialogSetting::soundOn)
            .field("soundOff", &DialogSetting::soundOff)
            .field("musicOn", &DialogSetting::musicOn)
            .field("musicOff", &DialogSetting::musicOff)
            .field("language", &DialogSetting::language)
            .method("onSound", &DialogSetting::onSound)
            .method("onMusic", &DialogSetting::onMusic)
            .method("onChangeLanguage", &DialogSetting::onChangeLanguage)
            .method("openTestMode", &DialogSetting::openTestMode);
    }

private:
    void showSettings();
};
