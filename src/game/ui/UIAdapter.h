#pragma once
// Keeps the interface clear of the notch and the home bar of the one notched screen size the game
// knows (1125×2436 pixels): there its rectangle is inset at the top and the bottom.
#include "platform/core/Component.h"

class UIAdapter : public Component {
public:
    static constexpr int NOTCHED_WIDTH = 1125;
    static constexpr int NOTCHED_HEIGHT = 2436;

    static bool isIphoneX();
    static float getTopCut() { return 75; }
    static float getBottomCut() { return 70; }

    void awake() override;
};
