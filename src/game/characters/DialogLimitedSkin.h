#pragma once
// The limited-time offer of the promoted skin, opened at the listed level starts and from Home:
// the skin on a full figure, to be had for one rewarded video ("Promote_dialog").
#include <string>

#include "game/ui/Dialog.h"

class DialogLimitedSkin : public Dialog {
public:
    static constexpr const char* VIDEO_CODE = "Promote_dialog";

    Ref<GameObject> man;
    Ref<GameObject> partical;

    void awake() override;
    void start() override;
    void onRewardVideoComplete(const std::string& from);

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("man", &DialogLimitedSkin::man).field("partical", &DialogLimitedSkin::partical);
    }
};
