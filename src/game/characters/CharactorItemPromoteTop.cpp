/*
 * Fills the promotion panel once at start, then runs a routine that rewrites the remaining time.
 * The promoted skin is copied into man, which stays empty when there is none; icon and price are
 * then left as they are, while the countdown still runs.
 */
#include "game/characters/CharactorItemPromoteTop.h"

#include <cstdio>

#include "game/characters/ManStyleManager.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(CharactorItemPromoteTop);

// For 3661 seconds, h is 1, m is (3661 - 3600) / 60 = 1 and s is 1, giving "01:01:01".
std::string CharactorItemPromoteTop::formatTime(int seconds) {
    const int h = seconds / 3600, m = (seconds - 3600 * h) / 60, s = seconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    return text;
}

void CharactorItemPromoteTop::start() {
    ManStyleManager& skins = ManStyleManager::instance();
    if (const ManConfig* promoted = skins.getPromoteMan()) man = *promoted;
    if (man && shortCut) shortCut->sprite = skins.getSkinSprite(ManStyleManager::MAN_SHORTCUT, man->manID);
    if (man && price) price->text = std::to_string(man->unlockValue);
    // Never more than the promotion's length nor below 0, whatever the clock did.
    timeLeftValue = ManStyleManager::promoteTimeLeft();
    Routines::start(*this, countDown());
}

Routine CharactorItemPromoteTop::countDown() {
    // Zero is included so that "00:00:00" gets displayed; the loop ends when the value reaches -1.
    while (timeLeftValue >= 0) {
        if (timeLeft) timeLeft->text = formatTime(timeLeftValue);
        co_await WaitSeconds{1, Clock::Real};
        --timeLeftValue;
    }
}
