#pragma once
// Writes a reward together with what earned it (a claim, a spin, a new period) in one store batch.
// The coin and hint counters follow the writes as they are made; when the batch is not kept (a full
// disk), they are told to read the store again, so they show what it holds and not a balance that
// was never saved, and the player is told, once in the run, that progress is not being saved.
//
//     RewardBatch::write([&] { if (Coins::updateCoin(200, "dailyReward")) DailyCalendar::recordClaim(); });
#include <functional>

class RewardBatch {
public:
    // Whether the writes were kept (for this session only, by a store that could not be opened).
    static bool write(const std::function<void()>& writes);
};
