#include "game/rewards/RewardGrant.h"

#include <algorithm>
#include <limits>

#include "game/progression/PrefManager.h"
#include "game/ui/MessageManager.h"

bool RewardGrant::hints(int amount, const std::string&) {
    const long long count = static_cast<long long>(PrefManager::getHintCount()) + amount;
    PrefManager::setHintCount(static_cast<int>(std::min<long long>(count, std::numeric_limits<int>::max())));
    MessageManager::instance().Publish(MessageManager::HINT_UPDATE);
    return true;
}

void RewardGrant::skin(const std::string& id) { PrefManager::unlockMan(id); }

bool RewardGrant::ownsSkin(const std::string& id) {
    const auto owned = PrefManager::getUnlockedMan();
    return std::ranges::find(owned, id) != owned.end();
}

std::vector<std::string> RewardGrant::dailySkins() { return {"2", "7", "22"}; }

std::vector<std::string> RewardGrant::lotterySkins() { return {"28", "24", "29"}; }

std::string RewardGrant::skinIcon(const std::string& id) { return "Man/man" + id + "/shortcut"; }
