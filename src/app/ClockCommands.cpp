#include "app/ClockCommands.h"

#include <cmath>

#include "app/AutomationDriver.h"
#include "game/Util.h"

namespace {
// Year 1 to year 9999: wide enough for any test of a clock set back or forward, and within what
// the time-zone conversion and the day numbers can hold.
constexpr double EARLIEST = -62135596800.0;
constexpr double LATEST = 253402300799.0;

double number(const Json& value, const char* key) {
    if (!value.is_number()) throw CommandError(std::string("\"") + key + "\" must be a number of seconds");
    return value.get<double>();
}

Json wallClock(const Json& cmd) {
    double utc = Util::universalSeconds();
    if (auto set = cmd.find("set"); set != cmd.end()) utc = number(*set, "set");
    if (auto advance = cmd.find("advance"); advance != cmd.end()) utc += number(*advance, "advance");
    if (cmd.contains("set") || cmd.contains("advance")) {
        if (!std::isfinite(utc) || utc < EARLIEST || utc > LATEST)
            throw CommandError("the wall clock must stay between the years 1 and 9999");
        Util::setUniversalClock(utc);
    }
    return Json{{"ok", true},
                {"utc", Util::universalSeconds()},
                {"local", Util::GetCurrentTimeInDouble()},
                {"day", Util::GetCurrentTimeInDays()}};
}
}  // namespace

void registerClockCommands(AutomationDriver& driver) { driver.addCommand("wallClock", wallClock); }
