/*
 * Fills a section tile from LevelManager's data when the component starts and decides there
 * whether the tile is open. That answer is kept in unlocked, which a later tap reads instead of
 * working it out again. A tap ends in an error line, in the star tip dialog or in the level scene,
 * with the chosen section handed on through LevelManager::sectionIndex.
 */
#include "game/progression/SectionItem.h"

#include "game/hints/HintHelpter.h"
#include "game/progression/DialogStarUnlockTip.h"
#include "game/progression/LevelManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/widgets/Button.h"

REGISTER_COMPONENT(SectionItem);

namespace {
// A reference that yields no object is passed over, so lockObj and cleared may be left unset.
void show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

bool anyLevelShipped(int section) {
    for (int l = 0; l < LevelManager::getLevelCount(section); ++l)
        if (LevelManager::isLevelShipped(section, l)) return true;
    return false;
}
}  // namespace

void SectionItem::start() { init(); }

void SectionItem::init() {
    if (auto* button = getComponent<Button>()) button->onClick.add(*this, [this] { onItemClick(); });
    const LevelManager::Section& s = LevelManager::getSection(sectionIndex);
    if (title) LocalizationText::show(*title, s.name);
    // Without its artwork the tile keeps the template's picture.
    if (sectionImg)
        if (const Sprite* art = Sprite::load(SECTION_IMG + s.name)) sectionImg->overrideSprite = art;
    // Levels are numbered from 1 across the sections: with 20 levels before this one and 10 in it,
    // the label reads "21-30".
    const int before = LevelManager::getLevelCountBeforeSection(sectionIndex);
    if (levelIndex)
        levelIndex->text = std::to_string(before + 1) + "-" +
                           std::to_string(before + LevelManager::getLevelCount(sectionIndex));
    if (progress) progress->text = std::to_string(s.starGeted) + "/" + std::to_string(s.totalStars);

    // A section none of whose levels ship stays shut, whatever the stars say.
    unlocked = LevelManager::isSectionOpen(sectionIndex) && anyLevelShipped(sectionIndex);
    show(lockObj, !unlocked);
    show(cleared, unlocked && LevelManager::isSectionCleared(sectionIndex));
}

void SectionItem::onItemClick() {
    // Tested before the lock because HintHelpter::openEdit lets a tap past the lock, but not into
    // a section without a shipped level.
    if (!anyLevelShipped(sectionIndex)) {
        Log::error("section " + LevelManager::getSection(sectionIndex).name + " has no level scene");
        return;
    }
    if (!unlocked && !HintHelpter::openEdit) {
        if (DialogController* dialogs = DialogController::instance()) {
            Dialog* tip = dialogs->GetDialog(DialogType::starUnlockTip, "");
            // The tip is given its section before it is shown; a null or different dialog makes
            // the cast null and the step is skipped.
            if (auto* starTip = dynamic_cast<DialogStarUnlockTip*>(tip)) starTip->sectionIndex = sectionIndex;
            dialogs->ShowDialog(tip, DialogShow::REPLACE_CURRENT);
        }
        return;
    }
    LevelManager::sectionIndex = sectionIndex;
    SceneAnimCoverManager::loadCovered(LEVEL_SCENE);
}
