#pragma once
// Tuning values that can change without a release. They come from a JSON document on the remote
// configuration server (fetched at start-up and cached) or, failing that, from the defaults here.
// A missing key keeps its default, unknown keys are ignored, and a key of the wrong JSON type keeps
// its default (logged). Values outside their key's range keep their defaults too (logged): intervals
// are positive (seconds up to a day, levels up to a thousand), levels and counts are not negative,
// timeGold_count lies in 1..MAX_TIME_GOLD_COUNT (the timed gold divides a day by it, and its
// ten-second steps by the period it gives), and timeGold_total in 1..MAX_TIME_GOLD_TOTAL (none would
// leave the timed gold empty for good, a negative one take coins away, a huge one overflow the coin
// sums).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RemoteConfig {
public:
    // More cycles than this would make a period shorter than one ten-second filling step.
    static constexpr int MAX_TIME_GOLD_COUNT = 86400 / 10;
    static constexpr int MAX_TIME_GOLD_TOTAL = 10'000'000;

    float interstitial_pause_interval = 60;
    int interstitial_level_interval = 3;
    int interstitial_level_show = 10;
    int banner_level_show = 5;
    float interstitial_time_interval = 120;
    int hint_free_level = 10;
    int hint_hand_level_max = 15;
    std::string promote_man_id = "18";
    std::vector<int> promote_man_level{12, 25, 45};
    int fiveStarRateLevel = 6;
    int collectStarShowCount = 5;
    int freePrize_status = 1;
    int timeGold_total = 24000;
    int timeGold_count = 12;
    std::vector<int> interstitial_level_interval_new{5, 5, 4, 3, 3, 3, 3};

    bool operator==(const RemoteConfig&) const = default;

    // The live configuration: on first use, the cached document or the defaults.
    static RemoteConfig& Instance();
    static void setInstance(RemoteConfig config);
    // From the cache file if it holds a document, else the defaults.
    static RemoteConfig init();
    // A document read over the defaults; none when the text is not a JSON object.
    static std::optional<RemoteConfig> parse(std::string_view text);
    // A freshly fetched document: parsed, made live, then cached verbatim. A text that does not
    // parse changes nothing and is not cached; false then.
    static bool applyFetched(const std::string& text);

    // Once per start: counts the distinct days on which the game was started.
    void onUserEnter();
    static int getInterstitialLevelIntervalDay();
    static void setInterstitialLevelIntervalDay();  // stores today
    static int getInterstitialLevelIntervalUseIndex();
    static void setInterstitialLevelIntervalUseIndex(int count);
};
