#pragma once
// One skin of the catalogue: its id ("0" … "39") and how it is gained.
#include <string>
#include <utility>

class ManConfig {
public:
    static constexpr int TYPE_COIN = 0;     // unlockValue: the price in coins
    static constexpr int TYPE_DAILY = 1;    // a prize of the daily reward
    static constexpr int TYPE_LOTTERY = 2;  // a prize of the lottery
    static constexpr int TYPE_LEVEL = 3;    // unlockValue: the levels passed that unlock it
    static constexpr int TYPE_VIDEO = 4;    // unlockValue: the rewarded videos watched that unlock it
    static constexpr int TYPE_PROMOTE = 5;  // unlockValue: the price in coins while promoted

    ManConfig(std::string manID, int unlockType, int unlockValue)
        : unlockType(unlockType), unlockValue(unlockValue), manID(std::move(manID)) {}

    int unlockType;
    int unlockValue;
    std::string manID;
};
