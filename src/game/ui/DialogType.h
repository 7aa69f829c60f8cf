#pragma once
// The kinds of dialog; a value indexes the presenter's template list.
#include "platform/data/FieldTraits.h"

enum class DialogType : int {
    shop = 0,
    Loading = 1,
    win = 2,
    lose = 3,
    pause = 4,
    starUnlockTip = 5,
    setting = 6,
    videoLoading = 7,
    noInternet = 8,
    dailyReward = 9,
    lottery = 10,
    manUnlock = 11,
    charactor = 12,
    collectStar = 13,
    levelUnlockTip = 14,
    hintGuide = 15,
    hintDes = 16,
    limitedSkin = 17,
    lotteryTripple = 18,
    adBreaker = 19,
    // Shown once when the player's store was found damaged and only part of it could be kept.
    progressDamaged = 20,
    // Leaving the game from the home screen.
    quit = 21,
    // Shown once when a write of the player's progress could not be saved (a full disk).
    progressNotSaved = 22,
};

inline constexpr int DIALOG_TYPE_COUNT = 23;

inline const EnumNameList<DialogType>& enumNames(DialogType) {
    static const EnumNameList<DialogType> n{
        {"shop", DialogType::shop},
        {"Loading", DialogType::Loading},
        {"win", DialogType::win},
        {"lose", DialogType::lose},
        {"pause", DialogType::pause},
        {"starUnlockTip", DialogType::starUnlockTip},
        {"setting", DialogType::setting},
        {"videoLoading", DialogType::videoLoading},
        {"noInternet", DialogType::noInternet},
        {"dailyReward", DialogType::dailyReward},
        {"lottery", DialogType::lottery},
        {"manUnlock", DialogType::manUnlock},
        {"charactor", DialogType::charactor},
        {"collectStar", DialogType::collectStar},
        {"levelUnlockTip", DialogType::levelUnlockTip},
        {"hintGuide", DialogType::hintGuide},
        {"hintDes", DialogType::hintDes},
        {"limitedSkin", DialogType::limitedSkin},
        {"lotteryTripple", DialogType::lotteryTripple},
        {"adBreaker", DialogType::adBreaker},
        {"progressDamaged", DialogType::progressDamaged},
        {"quit", DialogType::quit},
        {"progressNotSaved", DialogType::progressNotSaved},
    };
    return n;
}
