#pragma once
// Level data that decides when a level's fail detector starts to watch: the controller switches
// the detector off when the level is created, and this switches it on `delay` seconds of game
// time after the first prop is tapped away, unless the level has had its outcome by then.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameController;

class FailDetectorSwitch : public Component {
public:
    Ref<GameObject> detector;
    float delay = 1;

    void start() override;

    template <class F>
    static void reflect(F& f) {
        f.field("detector", &FailDetectorSwitch::detector).field("delay", &FailDetectorSwitch::delay);
    }

private:
    void onItemClick();
    bool armed_ = false;
    Ref<GameController> controller_;
};
