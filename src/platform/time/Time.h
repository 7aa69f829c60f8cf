#pragma once
// The clocks. Game time is scaled by the time scale and stops at 0; real time always runs.
// The engine sets these each frame; game code only reads them (and sets the time scale).
#include <cstdint>

// Which clock a timer, wait or tween counts on.
enum class Clock { Scaled, Real };

class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;

    static float deltaTime();            // scaled seconds of this frame
    static float unscaledDeltaTime();    // real seconds of this frame
    static double time();                // scaled seconds since start
    static double unscaledTime();        // real seconds since start
    static double timeSinceLevelLoad();  // scaled seconds since the active scene was loaded
    static float fixedDeltaTime() { return FIXED_DELTA_TIME; }
    static std::int64_t frameCount();
    static double now(Clock clock) { return clock == Clock::Scaled ? time() : unscaledTime(); }
    // Whether `elapsed` seconds cover `duration`. Frame lengths are floats summed in doubles, so 50
    // frames of 0.02 s fall a hair short of 1 s; the tolerance keeps such a wait from slipping a frame.
    static bool reached(double elapsed, double duration) {
        return elapsed >= duration - 1e-6 * (1 + duration);
    }

    static float timeScale();
    static void setTimeScale(float scale);
    // The frames a second the window paces itself to; 0 (the start) leaves it to the front-end's
    // default. Headless runs step fixed frames and ignore it.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);

    // Engine side.
    static void beginFrame(float realDelta);
    static void markLevelLoaded();
    static void reset();
};
