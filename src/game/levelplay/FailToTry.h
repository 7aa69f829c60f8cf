#pragma once
// The retry overlay: counts 3-2-1 on game time once it is shown, then restarts the level.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"
#include "platform/widgets/Text.h"

class GameController;

class FailToTry : public Component {
public:
    Ref<Text> txt;

    // Finds the scene's controller, which the countdown restarts the level through.
    void awake() override;
    void onEnable() override;

    template <class F>
    static void reflect(F& f) {
        f.field("txt", &FailToTry::txt);
    }

private:
    Routine countdown();
    bool counted_ = false;
    Ref<GameController> controller_;
};
