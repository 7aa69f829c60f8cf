#pragma once
// The statistics service's presence in the game: one component kept alive across scene loads
// (later copies remove themselves). The SDK records sessions itself, so it does nothing on
// pause or quit; events go through HostStats and the host bridge.
#include "platform/core/Component.h"

class UmengManager : public Component {
public:
    void awake() override;
};
