#pragma once
// Turns its object through a list of angles, each turn taking its own time (game time): round to
// the start angle and again when isCircle, else out and back through the same angles.
#include <vector>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

class RotateSegment : public Component {
public:
    std::vector<float> angles;
    std::vector<float> times;
    float beginTime = 0;
    bool isCircle = false;
    float lastCircleTime = 0;
    int index = 0;

    void start() override;
    Routine startRotate();
    void realRotate();

    template <class F>
    static void reflect(F& f) {
        f.field("angles", &RotateSegment::angles)
            .field("times", &RotateSegment::times)
            .field("beginTime", &RotateSegment::beginTime)
            .field("isCircle", &RotateSegment::isCircle)
            .field("lastCircleTime", &RotateSegment::lastCircleTime);
    }
};
