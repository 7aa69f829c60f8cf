#pragma once
// Offered instead of the win dialog when a won level earned fewer than three stars: a rewarded
// video ("CollectStar") makes it three, a skip keeps the earned stars. Either way the win dialog
// follows and records the level.
#include <vector>

#include "game/ui/Dialog.h"

class DialogCollectStar : public Dialog {
public:
    // After closing, the win dialog opens this many real seconds later.
    static constexpr float WIN_DELAY = 0.05f;

    std::vector<Ref<GameObject>> stars;

    void awake() override;
    void start() override;
    // The back key skips too: the level is won, and closing without the win dialog would lose it.
    void OnBackPressed() override;

    void onSkip();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("stars", &DialogCollectStar::stars).method("onSkip", &DialogCollectStar::onSkip);
    }

private:
    void onRewardVideoComplete(const std::string& from);

    bool skipped_ = false;
};
