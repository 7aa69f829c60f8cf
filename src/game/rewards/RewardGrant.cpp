/*
 * Raises the stored hint count, then announces it.
 */
#include "game/rewards/RewardGrant.h"

#include <algorithm>
#include <limits>

#include "game/progression/PrefManager.h"
#include "game/ui/MessageManager.h"

bool RewardGrant::hints(int amount, const std::string&) {
    // Summed in 64 bits, since an int sum could overflow before the limit on the next line
    // applies.
    const long long count = static_cast<long long>(PrefManager::getHintCount()) + amount;
    PrefManager::setHintCount(static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max())));
    MessageManager::instance().Publish(MessageManager::HINT_UPDATE);
    return true;
}
