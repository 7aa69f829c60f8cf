/*
 * Turns the section catalogue into a list of sections, counts the player's stars over it and moves
 * the player from level to level. The first call that needs the catalogue reads it through
 * loaded(), which also sums the stars and subscribes to star updates; later calls share that copy.
 * continueGamePlay and playNext set the section and level indices, and playGame turns them into a
 * scene name for the cover. Stars live in PrefManager's store, so they must be written there
 * before an update is published.
 */
#include "game/progression/LevelManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/progression/PrefManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/progression/SectionController.h"
#include "game/ui/MessageManager.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/FieldTraits.h"
#include "platform/data/JsonText.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"

namespace {
const char* const CATALOGUE = "LevelConfig/sectionConfig";
const char* const NO_SECTIONS = "missing, unreadable or without a single section";

struct Catalogue {
    std::vector<LevelManager::Section> levelData;
    int totalStars = 0;
    int totalStarGeted = 0;
};

ProcessValue<std::optional<Catalogue>> catalogue;

int levelCount(const LevelManager::Section& section) { return static_cast<int>(section.sceneName.size()); }

// A level holds 0 to 3 stars; a stored count outside that counts as its nearest end, so that a
// damaged value can neither overflow the totals nor take stars away.
int collectedStars(int sectionIndex, const LevelManager::Section& section) {
    int sum = 0;
    for (int l = 0; l < levelCount(section); ++l)
        sum += std::clamp(PrefManager::getStar(sectionIndex, l), 0, 3);
    return sum;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// One line of the catalogue; none (and an error line naming the line and the key) for one that is
// not a section with levels.
std::optional<LevelManager::Section> parseSection(std::string_view line, int lineNumber) {
    // Scene numbers and star thresholds are small and not negative; a section holds few levels.
    constexpr NumberRange<int> NUMBER{0, 1'000'000};
    constexpr std::size_t MAX_LEVELS = 1000;
    const std::string where = std::string(CATALOGUE) + " line " + std::to_string(lineNumber);
    try {
        const Json json = JsonText::parse(line, where);
        ReadContext ctx(where);
        if (!json.is_object()) ctx.fail("not a JSON object");
        LevelManager::Section section;
        const auto scenes = json.find("sceneName");
        ctx.setField("sceneName");
        // The checks count on fail not returning, as scenes is used right after. An empty list is
        // refused because playGame clamps the level index to 0 up to count - 1, a range that needs
        // at least one level.
        if (scenes == json.end() || !scenes->is_array() || scenes->empty()) ctx.fail("no levels");
        if (scenes->size() > MAX_LEVELS) ctx.fail("more than " + std::to_string(MAX_LEVELS) + " levels");
        for (const auto& number : *scenes) section.sceneName.push_back(readNumber(number, ctx, NUMBER));
        ctx.setField("");
        readMember(json, "unlockStarCount", section.unlockStarCount, ctx, NUMBER);
        readMember(json, "name", section.name, ctx);
        return section;
    } catch (const LoadError& e) {
        Log::error(e.what());
        return std::nullopt;
    }
}

// Loads on first use. The optional is filled before anything else, so a nested call gets the
// object being built instead of loading a second time. A catalogue that cannot be read gives an
// empty list and an error line here; sectionAt throws once a section is really needed.
Catalogue& loaded() {
    auto& c = catalogue.get();
    if (c) return *c;
    c.emplace();
    MessageManager::instance().Subscribe(MessageManager::STARS_UPDATE,
                                         funsig<int>(&LevelManager::onStarUpdate));
    c->levelData = LevelManager::parseCatalogue(Resources::loadText(CATALOGUE).value_or(""));
    if (c->levelData.empty()) Log::error(std::string(CATALOGUE) + ": " + NO_SECTIONS);
    for (int s = 0; s < static_cast<int>(c->levelData.size()); ++s) {
        auto& section = c->levelData[static_cast<std::size_t>(s)];
        section.starGeted = collectedStars(s, section);
        c->totalStarGeted += section.starGeted;
        c->totalStars += section.totalStars;
    }
    return *c;
}

// A level asked for that the catalogue lacks stops the game with the catalogue's fault, rather
// than failing somewhere inside it.
LevelManager::Section& sectionAt(int index) {
    auto& sections = loaded().levelData;
    if (index < 0 || index >= static_cast<int>(sections.size()))
        throw LoadError(
            std::string(CATALOGUE) + ": " +
            (sections.empty() ? std::string(NO_SECTIONS) : "no section " + std::to_string(index)));
    return sections[static_cast<std::size_t>(index)];
}

}  // namespace

const std::vector<LevelManager::Section>& LevelManager::levelData() { return loaded().levelData; }
int LevelManager::totalStars() { return loaded().totalStars; }
int LevelManager::totalStarGeted() { return loaded().totalStarGeted; }

void LevelManager::onStarUpdate(int index) {
    auto& c = loaded();
    if (index < 0 || index >= getSectionCount()) {
        Log::error("stars updated for unknown section " + std::to_string(index));
        return;
    }
    Section& section = sectionAt(index);
    const int sum = collectedStars(index, section);
    // Only the difference goes into the total: a section going from 12 to 14 stars adds 2, and the
    // other sections need no recount.
    c.totalStarGeted += sum - section.starGeted;
    section.starGeted = sum;
}

// With sections of 10 and 15 levels, index 2 gives 25, so getLevelName calls the first level of
// the third section "26". An index past the end gives the count of all levels.
int LevelManager::getLevelCountBeforeSection(int sectionIndex) {
    int count = 0;
    for (int s = 0; s < sectionIndex && s < getSectionCount(); ++s) count += levelCount(sectionAt(s));
    return count;
}

std::string LevelManager::getLevelName() {
    return std::to_string(getLevelCountBeforeSection(sectionIndex) + levelIndex + 1);
}

const LevelManager::Section& LevelManager::getCurrentSection() { return sectionAt(sectionIndex); }

// Falls back to section 0 for a negative index too, whereas getCurrentSection and isSectionOpen
// throw on a bad one. With no sections at all this throws as well.
const LevelManager::Section& LevelManager::getSection(int index) {
    return sectionAt(index >= 0 && index < getSectionCount() ? index : 0);
}

int LevelManager::getSectionCount() { return static_cast<int>(loaded().levelData.size()); }

bool LevelManager::isSectionOpen(int index) { return totalStarGeted() >= sectionAt(index).unlockStarCount; }

// Searches from the last section down for the furthest open one the player has reached, and falls
// back to 0. With 10 levels in each of three open sections and unlock levels 10, 4 and 0, section
// 2 is passed over, as section 1 is not cleared, and section 1 is chosen. The result is also
// written to sectionIndex, so asking changes the current section.
int LevelManager::getContinueSectionIndex() {
    sectionIndex = 0;
    for (int s = getSectionCount() - 1; s >= 0; --s) {
        if (!isSectionOpen(s)) continue;
        // Some level of s won, or the section before it cleared.
        const bool started = PrefManager::getUnlockLevel(s) != 0;
        if (started || (s > 0 && PrefManager::getUnlockLevel(s - 1) >= levelCount(sectionAt(s - 1)))) {
            sectionIndex = s;
            break;
        }
    }
    return sectionIndex;
}

void LevelManager::continueGamePlay() {
    sectionIndex = getContinueSectionIndex();
    const int count = levelCount(getCurrentSection());
    levelIndex = PrefManager::getUnlockLevel(sectionIndex);
    // A cleared section stores its level count as the unlock level, one past the last index: 10 of
    // 10 becomes level index 9.
    if (levelIndex >= count) levelIndex = count - 1;
    playGame();
}

std::vector<LevelManager::Section> LevelManager::parseCatalogue(const std::string& text) {
    std::vector<Section> sections;
    std::size_t from = 0;
    int lineNumber = 0;
    while (from <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", from);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + from, end - from);
        // A CR LF pair ends one line.
        from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++lineNumber;
        if (blank(line)) continue;
        auto section = parseSection(line, lineNumber);
        // Section indices count the accepted sections only, while lineNumber counts blank and
        // refused lines too, so that an error names the right line of the text.
        if (!section) continue;
        section->totalStars = 3 * levelCount(*section);
        sections.push_back(std::move(*section));
    }
    return sections;
}

std::string LevelManager::getSceneName(const Section& section, int levelIndex) {
    // at throws for a level index outside the section, a negative one included, as the cast makes
    // it huge.
    return section.name + "_" + std::to_string(section.sceneName.at(static_cast<std::size_t>(levelIndex)));
}

std::string LevelManager::getSceneName(int sectionIndex, int levelIndex) {
    return getSceneName(getSection(sectionIndex), levelIndex);
}

std::optional<std::pair<int, int>> LevelManager::findScene(const std::string& scene) {
    for (int s = 0; s < getSectionCount(); ++s)
        for (int l = 0; l < levelCount(getSection(s)); ++l)
            if (getSceneName(s, l) == scene) return std::make_pair(s, l);
    return std::nullopt;
}

void LevelManager::playGame() {
    const Section& section = getCurrentSection();
    levelIndex = std::clamp(levelIndex.get(), 0, levelCount(section) - 1);
    const std::string scene = getSceneName(sectionIndex, levelIndex);
    if (scene == lastSceneName) {
        ++sameLevelCount.get();
    } else {
        sameLevelCount = 0;
        lastSceneName = scene;
    }
    SceneAnimCoverManager::loadCovered(scene);
}

void LevelManager::playNext() {
    ++levelIndex.get();
    if (levelIndex < levelCount(getCurrentSection())) {
        playGame();
    } else if (sectionIndex < getSectionCount() - 1) {
        // Both indices move on before the check, so a closed section is already current when the
        // section screen is loaded. The flag makes SectionController show its tip there.
        ++sectionIndex.get();
        levelIndex = 0;
        if (isSectionOpen(sectionIndex)) {
            playGame();
        } else {
            SectionController::showStarUnlockTip = true;
            SceneAnimCoverManager::loadCovered("Section");
        }
    } else {
        SceneAnimCoverManager::loadCovered("Section");
    }
}
