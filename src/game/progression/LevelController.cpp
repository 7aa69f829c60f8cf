/*
 * Fills the level screen of the current section. start puts the shared LevelManager::sectionIndex
 * in range and then runs initLevels as a routine, which writes the texts and progress, makes the
 * tiles and, a frame later, scrolls to one of them. LevelItem reads the same section index and
 * asks unlockedLevel whether it is open, so locks and progress rest on one value.
 */
#include "game/progression/LevelController.h"

#include <algorithm>
#include <vector>

#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/ui/DialogWin.h"
#include "game/ui/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(LevelController);

int LevelController::unlockedLevel() {
    // The upper bound is the count, not the last index: with 20 levels a stored 20 stays 20 and
    // fills the bar, 25 becomes 20 and -1 becomes 0.
    return std::clamp(PrefManager::getUnlockLevel(LevelManager::sectionIndex), 0,
                      LevelManager::getLevelCount(LevelManager::sectionIndex));
}

void LevelController::start() {
    // A section index from before a catalogue change may be past its end.
    if (LevelManager::sectionIndex < 0 || LevelManager::sectionIndex >= LevelManager::getSectionCount())
        LevelManager::sectionIndex = 0;
    Routines::start(*this, initLevels());
}

Routine LevelController::initLevels() {
    const LevelManager::Section& s = LevelManager::getCurrentSection();
    const int count = LevelManager::getLevelCount(LevelManager::sectionIndex);
    if (title) LocalizationText::show(*title, s.name);
    if (stars) stars->text = DialogWin::starCountText();
    if (progressTxt) progressTxt->text = std::to_string(s.starGeted) + "/" + std::to_string(s.totalStars);
    const int u = unlockedLevel();
    if (progressImg)
        progressImg->setFillAmount(count > 0 ? static_cast<float>(u) / static_cast<float>(count) : 0.f);
    if (levelProgressTxt) levelProgressTxt->text = std::to_string(u) + "/" + std::to_string(count);

    ScrollView* view = scrollView.get();
    std::vector<Ref<RectTransform>> tiles;
    if (view && view->content && levelItemPrefab) {
        for (int i = 0; i < count; ++i) {
            GameObject* tile = instantiate(levelItemPrefab->gameObject(), &view->content->gameObject());
            // The index must be in place before the tile's start runs, which derives its number,
            // lock, stars and thumbnail from it.
            tile->getComponent<LevelItem>()->levelIndex = i;
            tile->setName("LevelItem_" + std::to_string(i));  // a name of its own for the automation driver
            tile->transform().setLocalScale({1, 1});
            tile->setActive(true);
            tiles.emplace_back(tile->getComponent<RectTransform>());
        }
    }
    // The layout places the tiles during the next frame.
    co_await WaitFrames{1};

    // An unlocked level equal to the count lies past the last tile, so 20 of 20 centres tile 19.
    // An empty section gives -1, which the next check rejects.
    const int target = std::min(u, count - 1);
    if (view && target >= 0 && target < static_cast<int>(tiles.size()))
        if (RectTransform* tile = tiles[static_cast<std::size_t>(target)].get()) view->centreOn(*tile);
}
