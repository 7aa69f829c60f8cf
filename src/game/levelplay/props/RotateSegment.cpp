#include "game/levelplay/props/RotateSegment.h"

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Tween.h"

REGISTER_COMPONENT(RotateSegment);

void RotateSegment::start() {
    if (angles.empty() || times.empty() || angles.size() != times.size()) return;
    // Turn k runs from angles[k] to angles[k + 1] in times[k].
    angles.insert(angles.begin(), transform().localRotation());
    if (isCircle) {
        times.push_back(lastCircleTime);
    } else if (angles.size() >= 3) {
        const std::size_t m = angles.size();
        for (std::size_t i = m - 2; i >= 1; --i) angles.push_back(angles[i]);
        const std::size_t n = times.size();
        for (std::size_t i = n; i-- > 0;) times.push_back(times[i]);
    }
    Routines::start(*this, startRotate());
}

Routine RotateSegment::startRotate() {
    co_await WaitSeconds{beginTime, Clock::Scaled};
    realRotate();
}

void RotateSegment::realRotate() {
    const int count = static_cast<int>(angles.size());
    int next = index + 1 >= count ? 0 : index + 1;
    // A single turn out, not back: there is no time for a second one, so it stays.
    if (index >= static_cast<int>(times.size())) return;
    Tweens::rotate(gameObject(), angles[next], times[index])
        .setClock(Clock::Scaled)
        .onComplete([this, count] {
            index = index + 1 >= count ? 0 : index + 1;
            realRotate();
        });
}
