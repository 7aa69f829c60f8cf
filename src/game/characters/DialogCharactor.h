#pragma once
// The skin screen: every skin of the catalogue as a tile, the unlocked ones first, each group in
// display order; while the promotion runs, a panel on top shows the promoted skin on a full
// figure with its price and countdown, to be had for one rewarded video ("Promote_manUI").
#include <string>
#include <vector>

#include "game/characters/CharactorItemBase.h"
#include "game/ui/Dialog.h"
#include "platform/widgets/Canvas.h"

class DialogCharactor : public Dialog {
public:
    static constexpr const char* VIDEO_CODE = "Promote_manUI";
    // The promotion panel draws above the tiles.
    static constexpr int TOP_CANVAS_ORDER_STEP = 9;

    // Tile templates by unlock type: coin (also the promoted skin), daily, lottery, level, video.
    std::vector<Ref<CharactorItemBase>> itemPrefabs;
    Ref<GameObject> parent;
    Ref<GameObject> promoteObj;
    Ref<GameObject> promoteMan;
    Ref<Canvas> topCanvas;
    std::vector<std::string> unlockMans;

    void awake() override;
    void start() override;

    // The skin ids in display order with the unlocked ones moved to the front.
    static std::vector<std::string> tileOrder(const std::vector<std::string>& unlocked);

    void onCoinClick();
    void onRewardVideoComplete(const std::string& from);
    void onPromoteManCoinUnlock();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("itemPrefabs", &DialogCharactor::itemPrefabs)
            .field("parent", &DialogCharactor::parent)
            .field("promoteObj", &DialogCharactor::promoteObj)
            .field("promoteMan", &DialogCharactor::promoteMan)
            .field("topCanvas", &DialogCharactor::topCanvas)
            .method("onCoinClick", &DialogCharactor::onCoinClick);
    }
};
