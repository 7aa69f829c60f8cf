/*
 * Builds the skin catalogue from two fixed tables and answers lookups on it, while the selection,
 * the unlocked ids and the promotion's start are read from PrefManager. The constructor fills the
 * sprite folders first, since the stored selection is checked against them. A change of skin goes
 * to the store, then to manID, then out as MAN_CHANGE, which listeners answer by asking for
 * sprites again. The promotion functions combine the catalogue's one promoted entry with the
 * unlocked list and the clock.
 */
#include "game/characters/ManStyleManager.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "game/Util.h"
#include "game/progression/PrefManager.h"
#include "game/ui/MessageManager.h"
#include "platform/core/ProcessValues.h"
#include "platform/render/Sprite.h"

namespace {
// Empty until the first instance() call, which constructs the catalogue in place.
ProcessValue<std::optional<ManStyleManager>> catalogue;

// The order of the table matters: the level and video skins are reached in it.
const ManConfig TABLE[] = {
    {"0", ManConfig::TYPE_COIN, 0},     {"16", ManConfig::TYPE_COIN, 1000},
    {"13", ManConfig::TYPE_COIN, 2000}, {"11", ManConfig::TYPE_COIN, 3000},
    {"15", ManConfig::TYPE_COIN, 4000}, {"1", ManConfig::TYPE_COIN, 4000},
    {"19", ManConfig::TYPE_COIN, 500},  {"17", ManConfig::TYPE_COIN, 4000},
    {"18", ManConfig::TYPE_COIN, 4000}, {"14", ManConfig::TYPE_COIN, 4000},
    {"8", ManConfig::TYPE_COIN, 4000},  {"5", ManConfig::TYPE_COIN, 2000},
    {"20", ManConfig::TYPE_COIN, 4000}, {"25", ManConfig::TYPE_COIN, 2000},
    {"26", ManConfig::TYPE_COIN, 4000}, {"27", ManConfig::TYPE_COIN, 2000},
    {"30", ManConfig::TYPE_COIN, 4000}, {"31", ManConfig::TYPE_COIN, 4000},
    {"32", ManConfig::TYPE_COIN, 4000}, {"33", ManConfig::TYPE_COIN, 4000},
    {"34", ManConfig::TYPE_COIN, 4000}, {"35", ManConfig::TYPE_COIN, 4000},
    {"36", ManConfig::TYPE_COIN, 4000}, {"37", ManConfig::TYPE_COIN, 4000},
    {"39", ManConfig::TYPE_COIN, 4000}, {"2", ManConfig::TYPE_DAILY, 0},
    {"7", ManConfig::TYPE_DAILY, 0},    {"22", ManConfig::TYPE_DAILY, 0},
    {"28", ManConfig::TYPE_LOTTERY, 0}, {"24", ManConfig::TYPE_LOTTERY, 0},
    {"29", ManConfig::TYPE_LOTTERY, 0}, {"38", ManConfig::TYPE_VIDEO, 10},
    {"6", ManConfig::TYPE_VIDEO, 20},   {"23", ManConfig::TYPE_VIDEO, 35},
    {"21", ManConfig::TYPE_VIDEO, 50},  {"4", ManConfig::TYPE_LEVEL, 5},
    {"3", ManConfig::TYPE_LEVEL, 35},   {"10", ManConfig::TYPE_LEVEL, 50},
    {"9", ManConfig::TYPE_LEVEL, 100},  {"12", ManConfig::TYPE_PROMOTE, 4000},
};

// Each id of TABLE stands here once. This order is separate from the table's, so moving a skin
// here does not change when it is unlocked.
const char* const ORDER[] = {"0",  "16", "12", "38", "2",  "29", "32", "11", "15", "14",
                             "36", "1",  "6",  "7",  "4",  "33", "18", "8",  "20", "37",
                             "13", "3",  "22", "24", "25", "26", "27", "28", "23", "10",
                             "30", "31", "17", "34", "35", "19", "5",  "9",  "21", "39"};

// Seconds since the promotion began (by the device clock), or none once its skin is unlocked.
std::optional<std::int64_t> promoteElapsed() {
    // Reads the promoted entry afresh on each call, so the answer follows a swap made by
    // changePromoteMan. Both times are widened before the subtraction, so a start later than now
    // comes out negative, which isHaveManPromote tests for.
    const ManConfig* promoted = ManStyleManager::instance().getPromoteMan();
    if (!promoted || ManStyleManager::isUnlocked(promoted->manID)) return std::nullopt;
    return std::int64_t(Util::GetCurrentTime()) - std::int64_t(PrefManager::getManPromoteBeginTime());
}
}  // namespace

ManStyleManager& ManStyleManager::instance() {
    if (!catalogue.get()) catalogue.get().emplace();
    return *catalogue.get();
}

ManStyleManager::ManStyleManager() {
    for (int i = 0; i < SKIN_COUNT; ++i)
        styles.emplace(std::to_string(i), manPrefix + std::to_string(i) + "/");
    // A stored selection that names no skin (damaged, or from an older version) wears the
    // starting skin; the store keeps its text until the player chooses again.
    manID = PrefManager::getManStyle();
    // isSkin searches `styles`, so this check has to come after the loop that fills it; before it,
    // every stored selection would fall back to the starting skin.
    if (!isSkin(manID)) manID = DEFAULT_MAN;
    typeConfig.assign(std::begin(TABLE), std::end(TABLE));
    order.assign(std::begin(ORDER), std::end(ORDER));
}

// Joins the skin's folder and the key: "head" in skin "7" loads "Man/man7/head". The folder
// already ends in a slash, so the key must not begin with one.
const Sprite* ManStyleManager::getSkinSprite(const std::string& key, const std::string& ID) const {
    auto folder = styles.find(ID);
    if (folder == styles.end()) throw std::out_of_range("no skin \"" + ID + "\" in the catalogue");
    return Sprite::load(folder->second + key);
}

// Cuts the path at the first slash after the prefix. In "Man/man12/arm" the prefix takes 7
// characters, the slash is at 9, the id is "12" and "arm" is returned. "Man/man/arm" has no id and
// "Man/mango/arm" has one that is not all digits, so both give an empty key. The id is not looked
// up in the catalogue.
std::string ManStyleManager::partKey(const std::string& spritePath) {
    const std::string prefix = manPrefix;
    if (!spritePath.starts_with(prefix)) return "";
    const std::size_t slash = spritePath.find('/', prefix.size());
    if (slash == std::string::npos || slash == prefix.size()) return "";
    const std::string id = spritePath.substr(prefix.size(), slash - prefix.size());
    if (!std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; })) return "";
    return spritePath.substr(slash + 1);
}

// manID must be set before the message goes out, because ManSkin::onManChange reads it through
// getSkinSprite(key). `id` has to be a skin of the catalogue, or that lookup throws.
void ManStyleManager::changeManStyle(const std::string& id) {
    PrefManager::setManStyle(id);
    manID = id;
    MessageManager::instance().Publish(MessageManager::MAN_CHANGE);
}

// The pointer leads into typeConfig itself, so it holds as long as that vector is not resized.
// changePromoteMan may put another id in the same entry.
ManConfig* ManStyleManager::getManByID(const std::string& id) {
    auto it = std::ranges::find(typeConfig, id, &ManConfig::manID);
    return it == typeConfig.end() ? nullptr : &*it;
}

ManConfig* ManStyleManager::getPromoteMan() {
    auto it = std::ranges::find(typeConfig, ManConfig::TYPE_PROMOTE, &ManConfig::unlockType);
    return it == typeConfig.end() ? nullptr : &*it;
}

// Table order matters to ManUnlockTipManager: TYPE_LEVEL gives "4", "3", "10", "9", whose
// thresholds rise 5, 35, 50, 100.
std::vector<ManConfig*> ManStyleManager::getMansByType(int type) {
    std::vector<ManConfig*> mans;
    for (ManConfig& man : typeConfig)
        if (man.unlockType == type) mans.push_back(&man);
    return mans;
}

// The keys are copies sorted as text ("1", "10", "11", … "2"). A map taken before changePromoteMan
// keeps its old keys while the entries behind them have swapped ids, so take a new one after a
// swap.
std::map<std::string, ManConfig*> ManStyleManager::getManConfig() {
    std::map<std::string, ManConfig*> byId;
    for (ManConfig& man : typeConfig) byId.emplace(man.manID, &man);
    return byId;
}

// Starts the list with DEFAULT_MAN, then drops unknown ids and repeats, so a stored "0" does not
// appear a second time.
std::vector<std::string> ManStyleManager::getUnlockedMans() {
    const ManStyleManager& skins = instance();
    std::vector<std::string> unlocked{DEFAULT_MAN};
    for (const std::string& id : PrefManager::getUnlockedMan())
        if (skins.isSkin(id) && std::ranges::find(unlocked, id) == unlocked.end()) unlocked.push_back(id);
    return unlocked;
}

bool ManStyleManager::isUnlocked(const std::string& id) {
    const auto unlocked = getUnlockedMans();
    return std::ranges::find(unlocked, id) != unlocked.end();
}

// Swaps the ids alone and leaves type and price in place. With "16", the 1000-coin entry becomes
// "12" and the promoted entry, at 4000, becomes "16"; the listing "0", "16", "12" turns into "0",
// "12", "16". An unknown id, or the one already promoted, changes nothing.
void ManStyleManager::changePromoteMan(const std::string& id) {
    ManConfig* entry = getManByID(id);
    ManConfig* promoted = getPromoteMan();
    if (!entry || !promoted || entry == promoted) return;
    std::swap(entry->manID, promoted->manID);
    auto a = std::ranges::find(order, entry->manID);
    auto b = std::ranges::find(order, promoted->manID);
    if (a != order.end() && b != order.end()) std::iter_swap(a, b);
}

// Both ends count: at exactly 259200 seconds the promotion still runs, with 0 seconds left.
bool ManStyleManager::isHaveManPromote() {
    const std::optional<std::int64_t> elapsed = promoteElapsed();
    // A start after now means the clock was set back since: the promotion is not trusted to run.
    return elapsed && *elapsed >= 0 && *elapsed <= timePromote;
}

// The test comes first because the dereference needs a promoted skin that is still locked. A
// promotion begun 86400 seconds ago has 259200 - 86400 = 172800 left.
int ManStyleManager::promoteTimeLeft() {
    return isHaveManPromote() ? static_cast<int>(timePromote - *promoteElapsed()) : 0;
}
