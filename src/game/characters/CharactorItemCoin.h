#pragma once
// A skin tile with a price: tapping it while locked buys the skin when the balance covers the
// price, and offers the coin shop when it does not. The promoted skin uses this tile too.
#include "game/characters/CharactorItemBase.h"
#include "platform/widgets/Text.h"

class CharactorItemCoin : public CharactorItemBase {
public:
    Ref<Text> priceTxt;

    void start() override;
    bool canClickUnlock() override { return true; }
    bool unlock() override;

    template <class F>
    static void reflect(F& f) {
        CharactorItemBase::reflect(f);
        f.field("priceTxt", &CharactorItemCoin::priceTxt);
    }
};
