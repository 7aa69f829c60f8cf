/*
 * Keeps the player's progress, settings and counters as single entries of the key-value store.
 * Numbers and flags go through the small helpers at the top, which pass the default for a key not
 * stored yet; the skin list and the fractional time are packed into text. Per-level, per-section
 * and per-day values build their key from a prefix and numbers, so changing a prefix or a default
 * changes what existing saves read as.
 */
#include "game/progression/PrefManager.h"

#include <algorithm>
#include <charconv>

#include "game/Util.h"
#include "game/ads/HostStats.h"
#include "platform/store/KeyValueStore.h"

namespace {
KeyValueStore& store() { return KeyValueStore::instance(); }

int getInt(const std::string& key, int defaultValue = 0) { return store().getInt(key, defaultValue); }
void setInt(const std::string& key, int value) { store().setInt(key, value); }
bool getFlag(const std::string& key, bool defaultValue = false) {
    return getInt(key, defaultValue ? 1 : 0) != 0;
}

// Section 1, level 4 gives "levelStar_1_4", both counted from 0. The two numbers keep these keys
// apart from the single-number "levelStar_" keys that LoadingController converts from.
std::string starKey(int sectionIndex, int level) {
    return "levelStar_" + std::to_string(sectionIndex) + "_" + std::to_string(level);
}
// The day number in the key is the reset: on a new day the key is a new one and the count starts
// from 0 again.
std::string collectStarKey() {
    return "CollectStarShowCount_" + std::to_string(Util::GetCurrentTimeInDays());
}

const std::string UNLOCKED_MANS = "unlockedMans";
const std::string TIME_GOLD_BEGIN_TIME = "TimeGoldBeginTime";
}  // namespace

int PrefManager::getCoin() { return getInt("coin"); }
void PrefManager::setCoin(int coin) { setInt("coin", coin); }
int PrefManager::getHintCount() { return getInt("HintCount", 3); }
void PrefManager::setHintCount(int hintCount) { setInt("HintCount", hintCount); }
int PrefManager::getLevelPassed() { return getInt("LevelPassed"); }
void PrefManager::setLevelPassed(int passedLevels) { setInt("LevelPassed", passedLevels); }

int PrefManager::getStar(int sectionIndex, int level) { return getInt(starKey(sectionIndex, level)); }
void PrefManager::setStar(int sectionIndex, int level, int star) {
    setInt(starKey(sectionIndex, level), star);
}
// 0 means no level of the section is won; a value equal to its number of levels means it is
// cleared, which is how LevelManager picks the section to continue in.
int PrefManager::getUnlockLevel(int sectionIndex) {
    return getInt("unlockLevel_" + std::to_string(sectionIndex));
}
void PrefManager::setUnlockLevel(int sectionIndex, int level) {
    setInt("unlockLevel_" + std::to_string(sectionIndex), level);
}

// Music and sound are on until the player switches them off, so their default is true, unlike that
// of the other flags.
bool PrefManager::isBgMusiceEnable() { return getFlag("BgMusiceEnable", true); }
void PrefManager::setBgMusiceEnable(bool on) { setInt("BgMusiceEnable", on ? 1 : 0); }
bool PrefManager::isSoundEnable() { return getFlag("SoundEnable", true); }
void PrefManager::setSoundEnable(bool enable) { setInt("SoundEnable", enable ? 1 : 0); }

int PrefManager::getLastDailyRewardClaim() { return getInt("LastDailyRewardClaim"); }
void PrefManager::setLastDailyRewardClaim(int days) { setInt("LastDailyRewardClaim", days); }
int PrefManager::getDailyRewardClaimCount() { return getInt("DailyRewardClaimCount"); }
void PrefManager::setDailyRewardClaimCount(int count) { setInt("DailyRewardClaimCount", count); }

std::string PrefManager::getManStyle() { return store().getString("manStyle", "0"); }
void PrefManager::setManStyle(const std::string& id) { store().setString("manStyle", id); }

// Splits at the dots: "0.3.12" gives 0, 3 and 12. The piece after the last dot is added after the
// loop, so text without a dot gives one entry.
std::vector<std::string> PrefManager::getUnlockedMan() {
    const std::string text = store().getString(UNLOCKED_MANS, "0");
    std::vector<std::string> ids;
    std::size_t from = 0;
    for (std::size_t dot; (dot = text.find('.', from)) != std::string::npos; from = dot + 1)
        ids.push_back(text.substr(from, dot - from));
    ids.push_back(text.substr(from));
    return ids;
}

// An id already in the list returns early, so neither the list nor the statistic takes it twice.
// An id must not contain a dot, as getUnlockedMan would split it in two.
void PrefManager::unlockMan(const std::string& id) {
    const auto unlocked = getUnlockedMan();
    if (std::ranges::find(unlocked, id) != unlocked.end()) return;
    store().setString(UNLOCKED_MANS, store().getString(UNLOCKED_MANS, "0") + "." + id);
    HostStats::send("skin_" + id + "_count", "1", "0");
}

int PrefManager::getVideoWatchedCount() { return getInt("VideoWatchedCount"); }
void PrefManager::setVideoWatchedCount(int count) { setInt("VideoWatchedCount", count); }

bool PrefManager::isHintDesShowed() { return getFlag("HintDesShowed"); }
void PrefManager::setHintDesShowed() { setInt("HintDesShowed", 1); }
bool PrefManager::isLotteryUsed() { return getFlag("LotteryUsed"); }
void PrefManager::setLotteryUsed() { setInt("LotteryUsed", 1); }
bool PrefManager::isWinHandShowed() { return getFlag("WinHandShowed"); }
void PrefManager::setWinHandShowed() { setInt("WinHandShowed", 1); }
int PrefManager::getLotteryCount() { return getInt("LotteryCount"); }
void PrefManager::setLotteryCount(int count) { setInt("LotteryCount", count); }

int PrefManager::getManPromoteBeginTime() { return getInt("ManPromoteBeginTime"); }
// 0 stands for not stored yet. LoadingController calls this on every start, and only the first
// call sets the time.
void PrefManager::setManPromoteBeginTime() {
    if (getManPromoteBeginTime() == 0) setInt("ManPromoteBeginTime", Util::GetCurrentTime());
}
int PrefManager::getManPromoteShowCount() { return getInt("ManPromoteShowCount"); }
void PrefManager::setManPromoteShowCount(int count) { setInt("ManPromoteShowCount", count); }

std::string PrefManager::getLocalizetion() { return store().getString("Localization_lan", ""); }
void PrefManager::setLocalization(const std::string& lan) { store().setString("Localization_lan", lan); }

bool PrefManager::isPromoteManUnlocked() { return getFlag("PromoteManUnlocked"); }
void PrefManager::setPromoteManUnlocked() { setInt("PromoteManUnlocked", 1); }

int PrefManager::getCollectStarShowCount() { return getInt(collectStarKey()); }
void PrefManager::setCollectStarShowCount(int count) { setInt(collectStarKey(), count); }

double PrefManager::getTimeGoldBeginTime() {
    const std::string text = store().getString(TIME_GOLD_BEGIN_TIME, "0");
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12.5x" parses up to the x, end stops short, and the
    // result is 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void PrefManager::setTimeGoldBeginTime() {
    // The shortest text that reads back as the same double, independent of the locale.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, Util::GetCurrentTimeInDouble());
    store().setString(TIME_GOLD_BEGIN_TIME, std::string(buffer, error == std::errc() ? end : buffer));
}
