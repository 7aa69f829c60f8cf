#pragma once
// The section selection screen: a tile per section of the catalogue and the closing tile after
// them, scrolled so that the section the player continues in (or, with the whole catalogue
// passed, the closing tile) sits in the middle. The tiles are named SectionItem_<section index>.
#include "game/progression/BaseController.h"
#include "game/progression/SectionItem.h"
#include "platform/core/ProcessValues.h"
#include "platform/time/Routine.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"

class SectionController : public BaseController {
public:
    // How long after the screen opens the star tip asked for by playing on appears.
    static constexpr float STAR_TIP_DELAY = 0.3f;

    Ref<Text> stars;
    Ref<SectionItem> sectionItemPrefab;
    Ref<GameObject> sectionItemSoonPrefab;
    Ref<ScrollView> scrollView;

    // Set when playing on reached a section that needs more stars, so the screen says why it opened.
    static inline ProcessValue<bool> showStarUnlockTip{false};

    void start() override;
    Routine init();

    template <class F>
    static void reflect(F& f) {
        BaseController::reflect(f);
        f.field("stars", &SectionController::stars)
            .field("sectionItemPrefab", &SectionController::sectionItemPrefab)
            .field("sectionItemSoonPrefab", &SectionController::sectionItemSoonPrefab)
            .field("scrollView", &SectionController::scrollView);
    }
};
