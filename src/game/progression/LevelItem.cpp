/*
 * Dresses one level tile at start and handles its tap. start works out the number, lock, stars and
 * thumbnail from the shared section index and the tile's levelIndex, so both must be set before it
 * runs. onClick reads the section index afresh, relies on the lock state that start stored, and
 * passes the level on by setting LevelManager::levelIndex before playGame.
 */
#include "game/progression/LevelItem.h"

#include <string>

#include "game/hints/HintHelpter.h"
#include "game/progression/LevelController.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/widgets/Button.h"

REGISTER_COMPONENT(LevelItem);

void LevelItem::start() {
    const int section = LevelManager::sectionIndex;
    const LevelManager::Section& s = LevelManager::getSection(section);
    // Numbers run on across sections: with 20 levels before this section, levelIndex 0 shows as
    // 21.
    if (txt)
        LocalizationText::show(
            *txt, "Level", std::nullopt,
            " " + std::to_string(LevelManager::getLevelCountBeforeSection(section) + levelIndex + 1));
    // A level whose scene does not ship stays shut, whatever the store says.
    unlocked =
        levelIndex <= LevelController::unlockedLevel() && LevelManager::isLevelShipped(section, levelIndex);
    if (GameObject* lock = lockObj.get()) lock->setActive(!unlocked);
    if (auto* button = getComponent<Button>()) button->onClick.add(*this, [this] { onClick(); });
    const int earned = PrefManager::getStar(section, levelIndex);
    // With 2 stars earned, places 0 and 1 get starOn and later ones starOff.
    for (std::size_t j = 0; j < starItems.size(); ++j)
        if (Image* star = starItems[j].get()) star->sprite = static_cast<int>(j) < earned ? starOn : starOff;
    // Without its thumbnail the tile keeps the template's picture.
    if (shortCut)
        if (const Sprite* thumbnail =
                Sprite::load(LEVEL_IMG + s.name + "/" + std::to_string(s.sceneName.at(levelIndex))))
            shortCut->overrideSprite = thumbnail;
}

void LevelItem::onClick() {
    const int section = LevelManager::sectionIndex;
    // Tested before the lock, so that openEdit lets a locked level start but never one whose scene
    // does not ship.
    if (!LevelManager::isLevelShipped(section, levelIndex)) {
        Log::error("no scene for level " + std::to_string(levelIndex + 1) + " of section " +
                   LevelManager::getSection(section).name);
    } else if (unlocked || HintHelpter::openEdit) {
        LevelManager::levelIndex = levelIndex;
        LevelManager::playGame();
    } else if (DialogController* dialogs = DialogController::instance()) {
        dialogs->ShowDialog(DialogType::levelUnlockTip, DialogShow::REPLACE_CURRENT, "");
    }
}
