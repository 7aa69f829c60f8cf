#include "game/remote/RemoteConfig.h"

#include <limits>

#include "game/Util.h"
#include "game/remote/FileHelper.h"
#include "game/remote/PathHelper.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/FieldTraits.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
ProcessValue<std::optional<RemoteConfig>> live;

const char* DAY_KEY = "InterstitialLevelInterval_day";
const char* USE_INDEX_KEY = "InterstitialLevelInterval_useIndex";

bool readValue(const Json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

bool readValue(const Json& v, int& out) {
    if (v.is_number_unsigned()) {
        auto n = v.get<std::uint64_t>();
        if (n > std::uint64_t(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (!v.is_number_integer()) return false;
    auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
    return true;
}

bool readValue(const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool readValue(const Json& v, std::vector<int>& out) {
    if (!v.is_array()) return false;
    std::vector<int> values;
    for (const Json& item : v) {
        int n = 0;
        if (!readValue(item, n)) return false;
        values.push_back(n);
    }
    out = std::move(values);
    return true;
}

template <class T>
void read(const Json& doc, const char* key, T& field) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!readValue(*it, field))
        Log::error(std::string("remote config: ") + key + " has the wrong type; default kept");
}

void keepUsable(RemoteConfig& config) {
    const RemoteConfig defaults;
    if (config.timeGold_count < 1 || config.timeGold_count > RemoteConfig::MAX_TIME_GOLD_COUNT) {
        Log::error("remote config: timeGold_count " + std::to_string(config.timeGold_count) +
                   " is out of range; default kept");
        config.timeGold_count = defaults.timeGold_count;
    }
    if (config.timeGold_total < 0 || config.timeGold_total > RemoteConfig::MAX_TIME_GOLD_TOTAL) {
        Log::error("remote config: timeGold_total " + std::to_string(config.timeGold_total) +
                   " is out of range; default kept");
        config.timeGold_total = defaults.timeGold_total;
    }
}
}  // namespace

RemoteConfig& RemoteConfig::Instance() {
    if (!live->has_value()) live = init();
    return **live;
}

void RemoteConfig::setInstance(RemoteConfig config) { live = std::move(config); }

RemoteConfig RemoteConfig::init() {
    if (auto cached = FileHelper::readAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE())) {
        if (auto config = parse(*cached)) return *config;
        Log::error("remote config: the cached document does not parse; defaults used");
    }
    return RemoteConfig();
}

std::optional<RemoteConfig> RemoteConfig::parse(std::string_view text) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    RemoteConfig c;
    read(doc, "interstitial_pause_interval", c.interstitial_pause_interval);
    read(doc, "interstitial_level_interval", c.interstitial_level_interval);
    read(doc, "interstitial_level_show", c.interstitial_level_show);
    read(doc, "banner_level_show", c.banner_level_show);
    read(doc, "interstitial_time_interval", c.interstitial_time_interval);
    read(doc, "hint_free_level", c.hint_free_level);
    read(doc, "hint_hand_level_max", c.hint_hand_level_max);
    read(doc, "promote_man_id", c.promote_man_id);
    read(doc, "promote_man_level", c.promote_man_level);
    read(doc, "fiveStarRateLevel", c.fiveStarRateLevel);
    read(doc, "collectStarShowCount", c.collectStarShowCount);
    read(doc, "freePrize_status", c.freePrize_status);
    read(doc, "timeGold_total", c.timeGold_total);
    read(doc, "timeGold_count", c.timeGold_count);
    read(doc, "interstitial_level_interval_new", c.interstitial_level_interval_new);
    keepUsable(c);
    return c;
}

bool RemoteConfig::applyFetched(const std::string& text) {
    auto config = parse(text);
    if (!config) {
        Log::error("remote config: the fetched document does not parse; ignored");
        return false;
    }
    setInstance(std::move(*config));
    FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), text);
    return true;
}

void RemoteConfig::onUserEnter() {
    const int today = Util::GetCurrentTimeInDays();
    if (today > getInterstitialLevelIntervalDay())
        setInterstitialLevelIntervalUseIndex(getInterstitialLevelIntervalUseIndex() + 1);
    setInterstitialLevelIntervalDay();
}

int RemoteConfig::getInterstitialLevelIntervalDay() { return KeyValueStore::instance().getInt(DAY_KEY, 0); }

void RemoteConfig::setInterstitialLevelIntervalDay() {
    KeyValueStore::instance().setInt(DAY_KEY, Util::GetCurrentTimeInDays());
}

int RemoteConfig::getInterstitialLevelIntervalUseIndex() {
    return KeyValueStore::instance().getInt(USE_INDEX_KEY, -1);
}

void RemoteConfig::setInterstitialLevelIntervalUseIndex(int count) {
    KeyValueStore::instance().setInt(USE_INDEX_KEY, count);
}
