#pragma once
// Removes its object `time` seconds after it starts: real seconds when inDependenceTimeScale (so it
// goes even behind a dialog), else game seconds.
#include "platform/core/Component.h"
#include "platform/time/Routine.h"

class DestroyOnTime : public Component {
public:
    float time = 0;
    bool inDependenceTimeScale = false;

    void start() override;
    Routine finish();

    template <class F>
    static void reflect(F& f) {
        f.field("time", &DestroyOnTime::time)
            .field("inDependenceTimeScale", &DestroyOnTime::inDependenceTimeScale);
    }
};
