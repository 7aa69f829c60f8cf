#pragma once
// The sixteen days of the daily reward and the rules of claiming them. On each calendar day the
// player may claim the next day of the calendar (missed days are not lost: it waits); a claim is
// possible only on a later calendar day than the last one, so putting the clock back pays nothing
// twice. After the sixteenth claim the calendar is complete.
//
// The claim state is two stored values: "DailyRewardClaimCount" (days claimed) and
// "LastDailyRewardClaim" (the day number of the last claim, 0 before the first).
#include <string>

class DailyCalendar {
public:
    static constexpr int DAYS = 16;

    enum Type : int { COIN_ADD = 0, HINT_ADD = 1, MAN = 2, LOTTERY = 3 };

    struct Day {
        Type type;
        int amount;        // coins or hints
        std::string skin;  // the skin of a MAN day
        // What a tile shows: the amount, or the skin's id.
        std::string value() const;
    };

    // Day `index` (0-based, 0..DAYS-1) of the calendar.
    static Day day(int index);

    // Days claimed so far, 0..DAYS (a stored count outside that range reads as the nearest end).
    static int claimed();
    static bool isComplete() { return claimed() >= DAYS; }
    // Whether the next day may be claimed today.
    static bool canClaimToday();
    // Records today's claim of the next day. Run inside the store batch that pays its reward.
    static void recordClaim();
};
