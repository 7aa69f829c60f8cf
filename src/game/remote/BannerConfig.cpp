/*
 * Turns the rule text into a list of screen sizes and settles, once per reading, whether this
 * device's screen is among them. init chooses the text, readRules and decimal take it apart, and
 * the result replaces the one process-wide instance in live. A fetched text takes the same path:
 * applyFetched writes it to the cache and init reads it back from there.
 */
#include "game/remote/BannerConfig.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "game/remote/FileHelper.h"
#include "game/remote/PathHelper.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/JsonText.h"
#include "platform/data/Resources.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace {
ProcessValue<std::optional<BannerConfig>> live;

// The whole piece, less spaces and tabs at its ends, has to be one int: " 720 " gives 720, while
// "720px", an empty piece or a number too large for int gives none.
std::optional<int> decimal(std::string_view piece) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
    return value;
}

// The entries of the rule text into `out`; false at the first line that is not two integers.
bool readRules(std::string_view text, std::vector<BannerConfig::ScreenWH>& out) {
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // A carriage return followed by a line feed leaves an empty line between the two, which is
        // skipped like a blank one.
        if (line.empty()) continue;
        const auto bar = line.find('|');
        std::optional<int> width = decimal(line.substr(0, bar));
        std::optional<int> height;
        if (bar != std::string_view::npos) {
            std::string_view rest = line.substr(bar + 1);
            // "1080|1920|x" gives 1080 and 1920; a line with no bar never gets a height and is
            // refused below.
            height = decimal(rest.substr(0, rest.find('|')));
        }
        if (!width || !height) {
            Log::error("banner config: \"" + std::string(line.substr(0, JsonText::QUOTE_LENGTH)) +
                       "\" is not width|height; reading stopped");
            return false;
        }
        out.push_back({*width, *height});
    }
    return true;
}
}  // namespace

BannerConfig& BannerConfig::Instance() {
    if (!live->has_value()) init();
    return **live;
}

bool BannerConfig::init() {
    std::optional<std::string> text = FileHelper::readAllText(PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE());
    if (!text) text = Resources::loadText("BannerConfig/bannerConfig");
    live = BannerConfig();
    BannerConfig& config = **live;
    if (!readRules(text.value_or(""), config.data)) return false;
    // An empty text also gets here: it lists no screen, so the banner is allowed.
    config.isBannerEnabled = true;
    const Vec2 size = Device::screenSize();
    for (const ScreenWH& screen : config.data)
        if (screen.width == int(size.x) && screen.height == int(size.y)) config.isBannerEnabled = false;
    return true;
}

bool BannerConfig::applyFetched(const std::string& text) {
    FileHelper::WriteAllText(PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE(), text);
    return refresh();
}
