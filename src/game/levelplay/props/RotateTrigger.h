/*
 * Holds two scene references, both exposed through reflect: the object whose click counts and the
 * CRotate which that click enables.
 */
#pragma once
// Tapping its control switches a rotator on.
#include "game/levelplay/props/CRotate.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class RotateTrigger : public Component {
public:
    Ref<GameObject> trigger;
    Ref<CRotate> rotate;

    void start() override;
    void onItemClick(GameObject& obj);
    void work();

    template <class F>
    static void reflect(F& f) {
        f.field("trigger", &RotateTrigger::trigger).field("rotate", &RotateTrigger::rotate);
    }
};
