/*
 * Pays coins when the ads control, subscribed to in awake, reports a finished video under the
 * shop's code.
 */
#include "game/ui/DialogShop.h"

#include "game/ads/AdsControl.h"
#include "game/rewards/Coins.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"

REGISTER_COMPONENT(DialogShop);

void DialogShop::awake() {
    Dialog::awake();
    AdsControl::subscribe(*this, [this](const std::string& from) { onRewardVideoComplete(from); });
}

void DialogShop::onRewardVideoComplete(const std::string& from) {
    // A report with another code, such as "Win", pays nothing here.
    if (from == "Shop") Coins::updateCoin(SHOP_VIDEO_COINS, "shopVideo");
}
