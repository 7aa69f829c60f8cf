#pragma once
// The hints the daily reward and the lottery pay; coins go through Coins::updateCoin and skins through the
// skin catalogue (DialogManUnlock::unlockAndShow). The payout stores the new value, then announces it.
// Callers that pay for a claim do it inside the same store batch as the claim (KeyValueStore::batch), so
// the two are kept together or not at all.
#include <string>

class RewardGrant {
public:
    // Adds hints (the stock stops at the largest count it can hold); true.
    static bool hints(int amount, const std::string& from);
};
