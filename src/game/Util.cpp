#include "game/Util.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

#include "platform/core/ProcessValues.h"

namespace {
constexpr double SECONDS_PER_DAY = 86400;

ProcessValue<std::function<double()>> testClock;

double deviceLocalSeconds() {
    const auto now = std::chrono::system_clock::now();
    const double utc = std::chrono::duration<double>(now.time_since_epoch()).count();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    return utc + static_cast<double>(local.tm_gmtoff);
}
}  // namespace

double Util::GetCurrentTimeInDouble() { return testClock.get() ? testClock.get()() : deviceLocalSeconds(); }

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

void Util::setClock(std::function<double()> localSeconds) { testClock = std::move(localSeconds); }
