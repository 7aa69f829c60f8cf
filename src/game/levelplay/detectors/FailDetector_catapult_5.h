#pragma once
// catapult_5: tapping `trigger` launches the balloon; if it has sunk below minY six seconds of game
// time later, the level is lost. A popped balloon, or one still high at the check, loses nothing,
// and the check waits for the next tap on the trigger.
#include "game/levelplay/FailDetector.h"
#include "platform/time/Routine.h"

class FailDetector_catapult_5 : public FailDetector {
public:
    static constexpr float BALLOON_WAIT = 6.f;

    Ref<GameObject> trigger;
    Ref<GameObject> balloon;
    float minY = 0;
    bool failed = false;

    void start() override;
    bool isFail() override { return failed; }

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("trigger", &FailDetector_catapult_5::trigger)
            .field("balloon", &FailDetector_catapult_5::balloon)
            .field("minY", &FailDetector_catapult_5::minY);
    }

private:
    Routine checkBalloon();
};
