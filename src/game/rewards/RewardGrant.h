#pragma once
// What the daily reward, the lottery and the timed gold pay besides coins (Coins::updateCoin), and the
// skins they offer. Every payout stores the new value, then announces it. Callers that pay for a claim do it
// inside the same store batch as the claim (KeyValueStore::batch), so the two are kept together or not at
// all.
#include <string>
#include <vector>

class RewardGrant {
public:
    // Adds hints (the stock stops at the largest count it can hold); true.
    static bool hints(int amount, const std::string& from);
    // Adds the skin to the player's skins (once).
    static void skin(const std::string& id);
    static bool ownsSkin(const std::string& id);

    // The skins the daily calendar gives, in catalogue order, and those the lottery offers.
    static std::vector<std::string> dailySkins();
    static std::vector<std::string> lotterySkins();
    // The sprite of a skin's icon.
    static std::string skinIcon(const std::string& id);
};
