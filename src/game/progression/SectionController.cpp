/*
 * Builds the section screen: one tile per section, an optional closing tile, then a scroll to the
 * section to continue in. The work is a coroutine because the tiles have no place until the layout
 * has run. A star tip asked for by LevelManager::playNext comes last, after a delay.
 */
#include "game/progression/SectionController.h"

#include <string>

#include "game/progression/LevelManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogWin.h"
#include "platform/core/GameObject.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(SectionController);

void SectionController::start() { Routines::start(*this, init()); }

Routine SectionController::init() {
    if (stars) stars->text = DialogWin::starCountText();
    ScrollView* view = scrollView.get();
    GameObject* content = view && view->content ? &view->content->gameObject() : nullptr;
    std::vector<Ref<RectTransform>> tiles;
    if (content && sectionItemPrefab) {
        for (int i = 0; i < LevelManager::getSectionCount(); ++i) {
            GameObject* tile = instantiate(sectionItemPrefab->gameObject(), content);
            tile->getComponent<SectionItem>()->sectionIndex = i;
            tile->setName("SectionItem_" + std::to_string(i));  // a name of its own for the automation driver
            tile->setActive(true);
            // A tile's position in this list equals its section index, which the scrolling below
            // relies on.
            tiles.emplace_back(tile->getComponent<RectTransform>());
        }
        if (sectionItemSoonPrefab) {
            GameObject* soon = instantiate(*sectionItemSoonPrefab, content);
            soon->setActive(true);
            tiles.emplace_back(soon->getComponent<RectTransform>());
        }
    }
    // The layout places the tiles during the next frame.
    co_await WaitFrames{1};

    int target = LevelManager::getContinueSectionIndex();
    const int last = LevelManager::getSectionCount() - 1;
    if (target == last && LevelManager::isSectionCleared(last)) ++target;
    // target can lie one past the sections, on the soon tile, and the list is empty without a
    // prefab, so the bound is checked.
    if (view && target < static_cast<int>(tiles.size()))
        if (RectTransform* tile = tiles[static_cast<std::size_t>(target)].get()) view->centreOn(*tile);

    if (showStarUnlockTip) {
        // The flag is static and outlives the screen, so it is cleared here for the tip to show
        // once.
        showStarUnlockTip = false;
        Timers::after(*this, STAR_TIP_DELAY, Clock::Scaled, [] {
            if (DialogController* dialogs = DialogController::instance())
                dialogs->ShowDialog(DialogType::starUnlockTip, DialogShow::REPLACE_CURRENT, "");
        });
    }
}
