#pragma once
// The game's clock: time since 1970-01-01 00:00 on the device's local clock (local wall time, not
// universal time), so day numbers change at local midnight. Tests can set the clock.
#include <cstdint>
#include <functional>

class Util {
public:
    static std::int32_t GetCurrentTime();        // whole seconds, truncated toward zero
    static std::int32_t GetCurrentTimeInDays();  // whole days, truncated toward zero
    static std::int64_t GetCurrentTimeInMills();
    static double GetCurrentTimeInDouble();  // seconds with their fraction

    // Replaces the device clock with `localSeconds` (local seconds since 1970); empty restores it.
    static void setClock(std::function<double()> localSeconds);
};
