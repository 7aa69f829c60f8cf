#pragma once
// The coin shop: a rewarded video ("Shop") pays SHOP_VIDEO_COINS.
#include <string>

#include "game/ui/Dialog.h"

class DialogShop : public Dialog {
public:
    static constexpr int SHOP_VIDEO_COINS = 400;

    void awake() override;
    void onRewardVideoComplete(const std::string& from);

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
    }
};
