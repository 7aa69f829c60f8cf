/*
 * Runs the base dialog's start, then writes the section's star requirement; a sectionIndex of -1
 * is first replaced by the one after the continue section.
 */
#include "game/progression/DialogStarUnlockTip.h"

#include <string>

#include "game/progression/LevelManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"

REGISTER_COMPONENT(DialogStarUnlockTip);

void DialogStarUnlockTip::start() {
    Dialog::start();
    if (sectionIndex == -1) sectionIndex = LevelManager::getContinueSectionIndex() + 1;
    if (unlockStar) unlockStar->text = std::to_string(LevelManager::getSection(sectionIndex).unlockStarCount);
}
