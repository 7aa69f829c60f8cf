#pragma once
// The level selection screen of the current section: a tile per level, the section's stars and how
// far the player has come in it, scrolled so that the highest open level sits in the middle. The
// tiles are named LevelItem_<level index>.
#include "game/progression/BaseController.h"
#include "game/progression/LevelItem.h"
#include "platform/time/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"

class LevelController : public BaseController {
public:
    Ref<LevelItem> levelItemPrefab;
    Ref<ScrollView> scrollView;
    Ref<Text> stars;
    Ref<Text> progressTxt;
    Ref<Image> progressImg;
    Ref<Text> title;
    Ref<Text> levelProgressTxt;

    void start() override;
    Routine initLevels();

    // The highest open level of the current section, within its levels: a store that says more
    // than the section has, or less than nothing, opens no level that is not there.
    static int unlockedLevel();

    template <class F>
    static void reflect(F& f) {
        BaseController::reflect(f);
        f.field("levelItemPrefab", &LevelController::levelItemPrefab)
            .field("scrollView", &LevelController::scrollView)
            .field("stars", &LevelController::stars)
            .field("progressTxt", &LevelController::progressTxt)
            .field("progressImg", &LevelController::progressImg)
            .field("title", &LevelController::title)
            .field("levelProgressTxt", &LevelController::levelProgressTxt);
    }
};
