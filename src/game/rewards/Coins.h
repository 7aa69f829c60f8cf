#pragma once
// The coin balance and the coin counter on screen. updateCoin is the only way the balance ("coin")
// changes: it stores the new balance, then publishes COIN_UPDATE, and every counter follows it.
// A counter counts its number up or down to the balance over 0.3 s; a gain also plays the coin
// sound, bursts the effect at the anchor and pulses the icon.
//
//     if (Coins::updateCoin(-price, "unlockMan")) unlock();   // spenders compare first; see updateCoin
#include <string>

#include "platform/core/Component.h"
#include "platform/time/Tween.h"
#include "platform/widgets/Text.h"

class Coins : public Component {
public:
    Ref<Text> coinTxt;
    Ref<GameObject> icon;
    Ref<GameObject> anchor;
    // The template of the burst shown on a gain.
    std::string effect;
    // The number shown; follows the balance.
    int coinCount = 0;
    // The sorting order of the nearest canvas above the counter.
    int layer = 0;

    // Adds `updatedCoin` (negative to spend); `from` names the source and is not kept. A spend that
    // would take the balance below 0, or a change past the largest balance, is refused (logged):
    // nothing is stored or published, and the answer is false.
    static bool updateCoin(int updatedCoin, const std::string& from);

    void awake() override;
    void start() override;
    void onCoinUpdate();
    void showTextEffect(int end);
    int getCanvasLayers() const;

    template <class F>
    static void reflect(F& f) {
        f.field("coinTxt", &Coins::coinTxt)
            .field("icon", &Coins::icon)
            .field("anchor", &Coins::anchor)
            .field("effect", &Coins::effect);
    }

private:
    void burst();

    TweenRef counting_;
};
