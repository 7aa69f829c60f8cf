#pragma once
// The game's clock: time since 1970-01-01 00:00 on the device's local clock (local wall time, not
// universal time), so day numbers change at local midnight. Everything in the game that reads the
// date or the wall time reads it here, so tests and the automation driver can move it.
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

    // Seconds since 1970 in universal time, as the clock reads now.
    static double universalSeconds();
    // Stops the clock at `utcSeconds`; the local time follows the device's time zone at that moment.
    // It moves only when set again (the game clock is separate).
    static void setUniversalClock(double utcSeconds);
};
