/*
 * Sells a skin for coins. The base class's onClick calls unlock on a locked tile, and the result
 * decides whether the tile is redrawn as unlocked, so true may be returned only once the skin is
 * stored.
 */
#include "game/characters/CharactorItemCoin.h"

#include "game/ads/ChannelController.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/progression/PrefManager.h"
#include "game/rewards/Coins.h"
#include "game/ui/DialogController.h"
#include "game/ui/MessageManager.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(CharactorItemCoin);

void CharactorItemCoin::start() {
    CharactorItemBase::start();
    if (priceTxt) priceTxt->text = std::to_string(unlockValue);
}

bool CharactorItemCoin::unlock() {
    // A balance equal to the price is enough: at a price of 500, 500 coins buy and 499 lead to the
    // shop.
    if (PrefManager::getCoin() < unlockValue) {
        if (ChannelController::channel != ChannelController::CHANNEL_CHINA)
            if (DialogController* dialogs = DialogController::instance())
                dialogs->ShowDialog(DialogType::shop, DialogShow::OVER_CURRENT, "NoCoins");
        return false;
    }
    // Payment comes first; if the deduction is refused, no skin is given.
    if (!Coins::updateCoin(-unlockValue, "unlockMan")) return false;
    DialogManUnlock::unlockAndShow(manID, "");
    const ManConfig* promoted = ManStyleManager::instance().getPromoteMan();
    // Buying the promoted skin also ends its offer: the message lets the skin screen hide its
    // panel.
    if (promoted && promoted->manID == manID) {
        PrefManager::setPromoteManUnlocked();
        MessageManager::instance().Publish(MessageManager::MAN_PROMOTE_COIN_UNLOCK);
    }
    return true;
}
