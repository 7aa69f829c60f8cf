/*
 * Keeps one process-wide configuration in live, filled from the cache or the defaults on first use
 * and replaced through setInstance. Cached and fetched documents both go through parse, which
 * starts from a default RemoteConfig and lets read overwrite one field per key, so a bad key does
 * not spoil the others. The day and index of InterstitialLevelInterval stand apart: they are kept
 * in KeyValueStore and do not change when a new document arrives.
 */
#include "game/remote/RemoteConfig.h"

#include <climits>
#include <type_traits>

#include "game/Util.h"
#include "game/remote/FileHelper.h"
#include "game/remote/PathHelper.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/FieldTraits.h"
#include "platform/data/JsonText.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
ProcessValue<std::optional<RemoteConfig>> live;

const char* DAY_KEY = "InterstitialLevelInterval_day";
const char* USE_INDEX_KEY = "InterstitialLevelInterval_useIndex";

// The sound values of each key: intervals are positive, levels and counts not negative.
constexpr NumberRange<float> INTERVAL_SECONDS{1, 86400};
constexpr NumberRange<int> LEVEL_INTERVAL{1, 1000};
constexpr NumberRange<int> LEVEL{0, 100000};
// For keys with no limits of their own; read makes no use of the range when the field is a string.
constexpr NumberRange<int> ANY{INT_MIN, INT_MAX};

// One key of the document: a value of the wrong type or out of its range keeps the default, with
// an error line naming the key.
template <class T, class R>
void read(const Json& doc, const char* key, T& field, R range, ReadContext& ctx) {
    // The work is done on a copy and the field is assigned only at the end, so a failure halfway
    // leaves the default whole: [12, 200000] for promote_man_level is refused as a list, and 12,
    // 25, 45 stay.
    T value = field;
    try {
        if constexpr (std::is_same_v<T, std::string>) {
            readMember(doc, key, value, ctx);
        } else if constexpr (std::is_same_v<T, std::vector<int>>) {
            auto it = doc.find(key);
            if (it == doc.end()) return;
            ctx.setField(key);
            if (!it->is_array()) ctx.fail("expected a list, got " + JsonText::quote(*it));
            // The copy still holds the default entries, and without this the document's list would
            // be added after them. An empty list is accepted and leaves the field empty.
            value.clear();
            for (const Json& item : *it) value.push_back(readNumber(item, ctx, range));
        } else {
            readMember(doc, key, value, ctx, range);
        }
        field = std::move(value);
    } catch (const LoadError& e) {
        Log::error(std::string(e.what()) + "; default kept");
    }
    // ctx is shared by the reads in parse, so the key's name is taken off before the next one.
    ctx.setField("");
}
}  // namespace

RemoteConfig& RemoteConfig::Instance() {
    if (!live->has_value()) live = init();
    return **live;
}

void RemoteConfig::setInstance(RemoteConfig config) { live = std::move(config); }

RemoteConfig RemoteConfig::init() {
    if (auto cached = FileHelper::readAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE())) {
        // A missing cache file passes without a line here; only a document that was read and
        // refused is logged.
        if (auto config = parse(*cached)) return *config;
        Log::error("remote config: the cached document does not parse; defaults used");
    }
    return RemoteConfig();
}

std::optional<RemoteConfig> RemoteConfig::parse(std::string_view text) {
    Json doc;
    try {
        doc = JsonText::parse(text, "remote config");
    } catch (const LoadError& e) {
        Log::error(e.what());
        return std::nullopt;
    }
    // Valid JSON that is a list or a bare number ends here without a log line of its own; init and
    // applyFetched report it.
    if (!doc.is_object()) return std::nullopt;
    ReadContext ctx("remote config");
    RemoteConfig c;
    read(doc, "interstitial_pause_interval", c.interstitial_pause_interval, INTERVAL_SECONDS, ctx);
    read(doc, "interstitial_level_interval", c.interstitial_level_interval, LEVEL_INTERVAL, ctx);
    read(doc, "interstitial_level_show", c.interstitial_level_show, LEVEL, ctx);
    read(doc, "banner_level_show", c.banner_level_show, LEVEL, ctx);
    read(doc, "interstitial_time_interval", c.interstitial_time_interval, INTERVAL_SECONDS, ctx);
    read(doc, "hint_free_level", c.hint_free_level, LEVEL, ctx);
    read(doc, "hint_hand_level_max", c.hint_hand_level_max, LEVEL, ctx);
    read(doc, "promote_man_id", c.promote_man_id, ANY, ctx);
    read(doc, "promote_man_level", c.promote_man_level, LEVEL, ctx);
    read(doc, "fiveStarRateLevel", c.fiveStarRateLevel, LEVEL, ctx);
    read(doc, "collectStarShowCount", c.collectStarShowCount, LEVEL, ctx);
    read(doc, "freePrize_status", c.freePrize_status, ANY, ctx);
    read(doc, "timeGold_total", c.timeGold_total, NumberRange<int>{1, MAX_TIME_GOLD_TOTAL}, ctx);
    // At the upper limit of 8640 cycles a period is 86400 / 8640 = 10 seconds, exactly one filling
    // step.
    read(doc, "timeGold_count", c.timeGold_count, NumberRange<int>{1, MAX_TIME_GOLD_COUNT}, ctx);
    read(doc, "interstitial_level_interval_new", c.interstitial_level_interval_new, LEVEL_INTERVAL, ctx);
    return c;
}

bool RemoteConfig::applyFetched(const std::string& text) {
    auto config = parse(text);
    if (!config) {
        Log::error("remote config: the fetched document does not parse; ignored");
        return false;
    }
    // Made live before the cache is written, so the new values are in use for this run even if the
    // write fails. The answer true says that the text parsed, not that it was cached.
    setInstance(std::move(*config));
    FileHelper::WriteAllText(PathHelper::CACHE_REMOTE_CONFIG_FILE(), text);
    return true;
}

void RemoteConfig::onUserEnter() {
    const int today = Util::GetCurrentTimeInDays();
    // The stored day has to be read before it is overwritten below. On a first start the index
    // goes from -1 to 0, a second start that day leaves it at 0, and the next start on a later day
    // makes it 1, however many days lie between.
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
