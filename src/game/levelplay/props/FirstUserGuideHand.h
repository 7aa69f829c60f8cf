#pragma once
// The tutorial hand of the first level; it goes away with the first prop the player taps away.
#include "platform/core/Component.h"

class FirstUserGuideHand : public Component {
public:
    void start() override;
    void onItemClick(GameObject& clickable);
};
