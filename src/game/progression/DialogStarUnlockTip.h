#pragma once
// The tip on a locked section: how many stars open it. Without a section of its own it speaks of
// the section after the one the player continues in (the one playing on just reached).
#include "game/ui/Dialog.h"
#include "platform/widgets/Text.h"

class DialogStarUnlockTip : public Dialog {
public:
    Ref<Text> unlockStar;
    int sectionIndex = -1;

    DialogStarUnlockTip() { closeOnBack = true; }
    void start() override;

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("unlockStar", &DialogStarUnlockTip::unlockStar)
            .field("sectionIndex", &DialogStarUnlockTip::sectionIndex);
    }
};
