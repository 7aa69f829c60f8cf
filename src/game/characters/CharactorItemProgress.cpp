/*
 * Writes the progress of a count-earned skin once, at start; a count that changes later shows on
 * the next tile made.
 */
#include "game/characters/CharactorItemProgress.h"

#include <algorithm>

#include "game/progression/PrefManager.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(CharactorItemLevel);
REGISTER_COMPONENT(CharactorItemVideo);

void CharactorItemProgress::start() {
    CharactorItemBase::start();
    // With a value of 10, a count of 12 shows "10/10" and a full bar, and a count of 3 shows
    // "3/10" and 0.3.
    const int shown = std::min(count(), unlockValue);
    if (progressTxt) progressTxt->text = std::to_string(shown) + "/" + std::to_string(unlockValue);
    if (progressImg) progressImg->setFillAmount(float(shown) / float(unlockValue));
}

int CharactorItemLevel::count() const { return PrefManager::getLevelPassed(); }

int CharactorItemVideo::count() const { return PrefManager::getVideoWatchedCount(); }
