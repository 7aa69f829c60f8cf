#pragma once
// Keeps its object (the root of its tree) alive across scene loads.
#include "platform/core/Component.h"

class DontDestroy : public Component {
public:
    void awake() override;
};
