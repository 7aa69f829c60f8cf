#pragma once
// The opening picture: GO_LOADING_DELAY seconds of game time after it starts, the loading screen
// "Splash" is loaded directly (there is no scene cover yet).
#include "platform/core/Component.h"

class Splash : public Component {
public:
    static constexpr float GO_LOADING_DELAY = 1.5f;
    static constexpr const char* LOADING_SCENE = "Splash";

    void start() override;
    void goLoading();
};
