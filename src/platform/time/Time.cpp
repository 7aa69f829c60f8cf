/*
 * Keeps scaled and real time side by side in one process-wide record. beginFrame() advances both,
 * and the getters return what its latest call left, so readings agree throughout a frame.
 */
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/core/ProcessValues.h"

namespace {
struct Clocks {
    float delta = 0;
    float unscaledDelta = 0;
    double time = 0;
    double unscaledTime = 0;
    double levelLoadTime = 0;
    std::int64_t frames = 0;
    float scale = 1;
    int targetFrameRate = 0;
};
ProcessState<Clocks> engineClocks;

Clocks& clocks() { return engineClocks.get(); }
}  // namespace

float Time::deltaTime() { return clocks().delta; }
float Time::unscaledDeltaTime() { return clocks().unscaledDelta; }
double Time::time() { return clocks().time; }
double Time::unscaledTime() { return clocks().unscaledTime; }
double Time::timeSinceLevelLoad() {
    const Clocks& c = clocks();
    // Measured on scaled time, so it stands still while the scale is 0.
    return c.time - c.levelLoadTime;
}
std::int64_t Time::frameCount() { return clocks().frames; }
float Time::timeScale() { return clocks().scale; }
void Time::setTimeScale(float scale) { clocks().scale = scale < 0 ? 0 : scale; }
int Time::targetFrameRate() { return clocks().targetFrameRate; }
void Time::setTargetFrameRate(int framesPerSecond) {
    clocks().targetFrameRate = std::max(0, framesPerSecond);
}

void Time::beginFrame(float realDelta) {
    Clocks& c = clocks();
    c.unscaledDelta = realDelta;
    // At scale 0.5, a real delta of 0.02 adds 0.01 to scaled time; a new scale takes effect from
    // the next call.
    c.delta = realDelta * c.scale;
    c.unscaledTime += realDelta;
    c.time += c.delta;
    ++c.frames;
}

void Time::markLevelLoaded() { clocks().levelLoadTime = clocks().time; }

void Time::reset() { clocks() = Clocks{}; }
