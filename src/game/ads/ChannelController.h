#pragma once
// The build's distribution channel. Only the skin screen asks: a China build does not send a
// player short of coins to the coin shop.
#include "platform/core/ProcessValues.h"

class ChannelController {
public:
    static constexpr int CHANNEL_OVERSEA = 0;
    static constexpr int CHANNEL_CHINA = 1;
    static inline ProcessValue<int> channel{CHANNEL_OVERSEA};
};
