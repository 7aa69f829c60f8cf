#pragma once
// A floor switch: whatever enters its trigger area removes its blocks, and the switch goes.
#include <string>
#include <vector>

#include "game/levelplay/props/SwitchBlock.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Switch : public Component {
public:
    std::string particles;  // template path
    std::vector<Ref<SwitchBlock>> switchObjs;

    void onTriggerEnter2D(Collider2D& other) override;

    template <class F>
    static void reflect(F& f) {
        f.field("particles", &Switch::particles).field("switchObjs", &Switch::switchObjs);
    }
};
