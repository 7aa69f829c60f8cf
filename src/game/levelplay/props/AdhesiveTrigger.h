#pragma once
// Tapping its control lets the body on this object go: it becomes dynamic. Without a control it
// never does.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class AdhesiveTrigger : public Component {
public:
    Ref<GameObject> trigger;

    void start() override;
    void onItemClick(GameObject& obj);

    template <class F>
    static void reflect(F& f) {
        f.field("trigger", &AdhesiveTrigger::trigger);
    }
};
