#include "game/rewards/DailyCalendar.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "game/Util.h"
#include "game/characters/ManStyleManager.h"
#include "game/progression/PrefManager.h"

namespace {
struct Entry {
    DailyCalendar::Type type;
    int amount;
};
// MAN days take the daily skins in day order.
constexpr std::array<Entry, DailyCalendar::DAYS> CALENDAR{{
    {DailyCalendar::COIN_ADD, 200},
    {DailyCalendar::COIN_ADD, 800},
    {DailyCalendar::HINT_ADD, 2},
    {DailyCalendar::LOTTERY, 0},
    {DailyCalendar::MAN, 0},
    {DailyCalendar::HINT_ADD, 3},
    {DailyCalendar::COIN_ADD, 2000},
    {DailyCalendar::COIN_ADD, 3000},
    {DailyCalendar::MAN, 0},
    {DailyCalendar::LOTTERY, 0},
    {DailyCalendar::MAN, 0},
    {DailyCalendar::COIN_ADD, 5000},
    {DailyCalendar::LOTTERY, 0},
    {DailyCalendar::COIN_ADD, 8000},
    {DailyCalendar::COIN_ADD, 12000},
    {DailyCalendar::COIN_ADD, 20000},
}};
}  // namespace

std::string DailyCalendar::Day::value() const {
    if (type == MAN) return skin;
    return type == LOTTERY ? "" : std::to_string(amount);
}

DailyCalendar::Day DailyCalendar::day(int index) {
    const Entry& entry = CALENDAR.at(static_cast<std::size_t>(index));
    Day result{entry.type, entry.amount, ""};
    if (entry.type == MAN) {
        const auto manDays = std::count_if(CALENDAR.begin(), CALENDAR.begin() + index,
                                           [](const Entry& e) { return e.type == MAN; });
        // The catalogue's daily skins in table order; the promoted skin of the run may have taken a place.
        const auto skins = ManStyleManager::instance().getMansByType(ManConfig::TYPE_DAILY);
        result.skin = skins.at(static_cast<std::size_t>(manDays))->manID;
    }
    return result;
}

int DailyCalendar::claimed() { return std::clamp(PrefManager::getDailyRewardClaimCount(), 0, DAYS); }

bool DailyCalendar::canClaimToday() {
    // In 64 bits: a stored day far in the past or future cannot overflow the difference.
    const std::int64_t sinceLast =
        std::int64_t{Util::GetCurrentTimeInDays()} - std::int64_t{PrefManager::getLastDailyRewardClaim()};
    return !isComplete() && sinceLast >= 1;
}

void DailyCalendar::recordClaim() {
    PrefManager::setDailyRewardClaimCount(claimed() + 1);
    PrefManager::setLastDailyRewardClaim(Util::GetCurrentTimeInDays());
}
