/*
 * Runs the settings dialog. Each press changes shared state through the sound or localization
 * manager, then showSettings reads everything back, so the icons and the language name follow the
 * stored settings and not a copy held here.
 */
#include "game/ui/DialogSetting.h"

#include "game/hints/HintHelpter.h"
#include "game/progression/PrefManager.h"
#include "game/rewards/Coins.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/SoundManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"

REGISTER_COMPONENT(DialogSetting);

void DialogSetting::start() {
    Dialog::start();
    showSettings();
}

void DialogSetting::showSettings() {
    if (sound) sound->overrideSprite = PrefManager::isSoundEnable() ? soundOn : soundOff;
    if (music) music->overrideSprite = PrefManager::isBgMusiceEnable() ? musicOn : musicOff;
    if (language) language->text = LocalizationManager::Instance().getLanguageName();
}

void DialogSetting::onSound() {
    SoundManager::toggleSound();
    showSettings();
}

void DialogSetting::onMusic() {
    SoundManager::toggleMusic();
    showSettings();
}

void DialogSetting::onChangeLanguage() {
    LocalizationManager::Instance().changeLanguage();
    showSettings();
}

void DialogSetting::openTestMode() {
    // Counted before the test: presses 1 to 9 return here, and the tenth goes on because 10 < 10
    // is false.
    if (++testModeCount < TEST_MODE_PRESSES) return;
    HintHelpter::openEdit = true;
    Log::error("open test mode");
    Coins::updateCoin(TEST_MODE_COINS, "Administrator");
}
