#include "game/Util.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

#include "platform/core/ProcessValues.h"

namespace {
constexpr double SECONDS_PER_DAY = 86400;

ProcessValue<std::function<double()>> testClock;
// The universal seconds the clock was stopped at by setUniversalClock, if it was.
ProcessValue<std::optional<double>> stoppedAt;

double deviceUniversalSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The zone's offset at that moment (summer time included); none for a moment the C library cannot
// place, such as one far outside its range.
double toLocal(double utcSeconds) {
    const auto whole = static_cast<std::time_t>(std::floor(utcSeconds));
    std::tm local{};
    if (!localtime_r(&whole, &local)) return utcSeconds;
    return utcSeconds + static_cast<double>(local.tm_gmtoff);
}
}  // namespace

double Util::GetCurrentTimeInDouble() {
    return testClock.get() ? testClock.get()() : toLocal(deviceUniversalSeconds());
}

// Past 2038 the seconds no longer fit; they stay at the largest value instead of overflowing.
std::int32_t Util::GetCurrentTime() {
    constexpr double LOWEST = std::numeric_limits<std::int32_t>::min();
    constexpr double HIGHEST = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(GetCurrentTimeInDouble(), LOWEST, HIGHEST));
}

std::int32_t Util::GetCurrentTimeInDays() {
    return static_cast<std::int32_t>(GetCurrentTimeInDouble() / SECONDS_PER_DAY);
}

std::int64_t Util::GetCurrentTimeInMills() {
    return static_cast<std::int64_t>(GetCurrentTimeInDouble() * 1000);
}

void Util::setClock(std::function<double()> localSeconds) {
    testClock = std::move(localSeconds);
    stoppedAt = std::nullopt;
}

double Util::universalSeconds() { return stoppedAt->value_or(deviceUniversalSeconds()); }

void Util::setUniversalClock(double utcSeconds) {
    setClock([utcSeconds] { return toLocal(utcSeconds); });
    stoppedAt = utcSeconds;
}
