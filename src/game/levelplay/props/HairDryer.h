#pragma once
// A blower switched on by tapping its control: its effect (a force area) and its air particles come on.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class HairDryer : public Component {
public:
    Ref<GameObject> effect;
    Ref<GameObject> particle;
    Ref<GameObject> trigger;

    void start() override;
    void onItemClick(GameObject& obj);
    void work();
    void stop();

    template <class F>
    static void reflect(F& f) {
        f.field("effect", &HairDryer::effect)
            .field("particle", &HairDryer::particle)
            .field("trigger", &HairDryer::trigger)
            .method("work", &HairDryer::work)
            .method("stop", &HairDryer::stop);
    }
};
