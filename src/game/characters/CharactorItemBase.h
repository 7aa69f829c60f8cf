#pragma once
// A tile of the skin screen: the skin's icon over a background that tells whether it is locked,
// unlocked or worn. Tapping an unlocked tile puts the skin on; tapping a locked one tries the
// tile's own way to unlock it (only coin tiles have one the player can take by tapping); in test
// mode any locked tile unlocks at once.
//
// The variants: CharactorItemCoin (a price, bought by tapping), CharactorItemLevel and
// CharactorItemVideo (the progress toward their count), and the daily and lottery tiles here,
// which only show where the skin comes from.
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Image.h"

class CharactorItemBase : public Component {
public:
    Ref<Image> manImg;
    std::string manID;  // set by the screen when it makes the tile
    int unlockValue = 0;
    Ref<GameObject> lockedObj;
    Ref<GameObject> unlockedObj;
    Ref<GameObject> inUseObj;
    const Sprite* normal = nullptr;
    const Sprite* unlocked = nullptr;
    const Sprite* inUse = nullptr;
    Ref<Image> bg;  // the tile's own image

    void awake() override;
    void start() override;
    // Whether a tap on the locked tile tries to unlock it.
    virtual bool canClickUnlock() { return false; }
    // Tries to unlock the skin; true once it is unlocked.
    virtual bool unlock() { return false; }

    // MAN_CHANGE: shows the tile's state again.
    void onManSelected();
    void onClick();
    bool isLocked() const { return lockedObj && lockedObj->activeSelf(); }

    template <class F>
    static void reflect(F& f) {
        f.field("manImg", &CharactorItemBase::manImg)
            .field("lockedObj", &CharactorItemBase::lockedObj)
            .field("unlockedObj", &CharactorItemBase::unlockedObj)
            .field("inUseObj", &CharactorItemBase::inUseObj)
            .field("normal", &CharactorItemBase::normal)
            .field("unlocked", &CharactorItemBase::unlocked)
            .field("inUse", &CharactorItemBase::inUse);
    }

protected:
    void showUnlocked();
};

class CharactorItemDaily : public CharactorItemBase {
public:
    template <class F>
    static void reflect(F& f) {
        CharactorItemBase::reflect(f);
    }
};

class CharactorItemLottery : public CharactorItemBase {
public:
    template <class F>
    static void reflect(F& f) {
        CharactorItemBase::reflect(f);
    }
};
