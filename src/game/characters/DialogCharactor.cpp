/*
 * Builds the skin screen and reacts to the two ways of gaining the promoted skin. awake subscribes
 * to the reward broadcast and to the coin purchase message; start dresses the promoted figure and
 * makes one tile per skin. After a video the screen unlocks the skin itself and has the tiles
 * redraw; after a purchase the tile has already done its part, and only the panel is hidden.
 */
#include "game/characters/DialogCharactor.h"

#include <algorithm>

#include "game/ads/AdsControl.h"
#include "game/ads/ChannelController.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/ui/DialogController.h"
#include "game/ui/MessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Instantiate.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"

REGISTER_COMPONENT(DialogCharactor);

void DialogCharactor::awake() {
    Dialog::awake();
    AdsControl::subscribe(*this, [this](const std::string& from) { onRewardVideoComplete(from); });
    MessageManager::instance().Subscribe(MessageManager::MAN_PROMOTE_COIN_UNLOCK,
                                         funsig<>(this, &DialogCharactor::onPromoteManCoinUnlock));
}

std::vector<std::string> DialogCharactor::tileOrder(const std::vector<std::string>& unlocked) {
    std::vector<std::string> order = ManStyleManager::instance().getManOrder();
    // The partition must be stable to keep display order inside both groups: order 1, 2, 3, 4 with
    // 3 and 1 unlocked becomes 1, 3, 2, 4. The order of the unlocked list itself has no effect.
    std::stable_partition(order.begin(), order.end(), [&](const std::string& id) {
        return std::ranges::find(unlocked, id) != unlocked.end();
    });
    return order;
}

void DialogCharactor::start() {
    Dialog::start();
    const int order = canvas() ? canvas()->sortingOrder : 0;
    ManStyleManager& skins = ManStyleManager::instance();
    const ManConfig* promoted = skins.getPromoteMan();
    // Figure and panel orders are computed from the dialog's own canvas, so they keep their place
    // above it wherever the dialog is stacked. With a canvas order of 10, the panel gets 19.
    if (promoteMan && promoted) DialogManUnlock::redeal(*promoteMan, order, promoted->manID);
    if (topCanvas) topCanvas->sortingOrder = order + TOP_CANVAS_ORDER_STEP;
    unlockMans = ManStyleManager::getUnlockedMans();
    if (promoteObj) promoteObj->setActive(ManStyleManager::isHaveManPromote());

    for (const std::string& id : tileOrder(unlockMans)) {
        const ManConfig* man = skins.getManByID(id);
        // The promoted type has no template of its own and borrows the coin one. The type is used
        // as an index into itemPrefabs, so the scene's list must follow the unlock type numbers;
        // at() throws for an index outside it.
        const int type = man->unlockType == ManConfig::TYPE_PROMOTE ? ManConfig::TYPE_COIN : man->unlockType;
        const CharactorItemBase* prefab = itemPrefabs.at(static_cast<std::size_t>(type)).get();
        GameObject* tile = instantiate(prefab->gameObject(), parent.get());
        tile->setName(id);  // "…/grid/16" for whoever looks for a skin's tile
        auto* item = tile->getComponent<CharactorItemBase>();
        // The tile's start reads both values for its icon, state, price or progress, so they are
        // filled in here, right after the tile is made.
        item->manID = id;
        item->unlockValue = man->unlockValue;
        tile->transform().setLocalScale({1, 1});
        tile->setActive(true);
    }
}

void DialogCharactor::onCoinClick() {
    if (ChannelController::channel == ChannelController::CHANNEL_CHINA) return;
    if (DialogController* dialogs = DialogController::instance())
        dialogs->ShowDialog(DialogType::shop, DialogShow::OVER_CURRENT, "click");
}

void DialogCharactor::onRewardVideoComplete(const std::string& from) {
    // The broadcast reaches every subscribed screen, so codes of other requests are dropped here.
    if (from != VIDEO_CODE) return;
    // The unlock is stored before MAN_CHANGE goes out, because the tiles look up isUnlocked when
    // they redraw.
    DialogManUnlock::unlockPromoteMan();
    if (promoteObj) promoteObj->setActive(false);
    MessageManager::instance().Publish(MessageManager::MAN_CHANGE);
}

void DialogCharactor::onPromoteManCoinUnlock() {
    if (promoteObj) promoteObj->setActive(false);
}
