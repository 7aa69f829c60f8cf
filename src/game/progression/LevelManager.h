#pragma once
// The catalogue of sections and levels ("LevelConfig/sectionConfig", read on first use) and the
// player's place in it: the current section and level, the star totals, and how the next level,
// the level to continue with and the scene to load are chosen.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ProcessValues.h"

class LevelManager {
public:
    struct Section {
        int unlockStarCount = 0;     // collected stars (all sections) that open the section
        std::string name;            // prefix of its scene names
        std::vector<int> sceneName;  // per level: the number that completes its scene name
        int totalStars = 0;          // 3 per level
        int starGeted = 0;           // sum of the stored best stars of its levels
    };

    // The current level; written by the selection screens and the play operations.
    static inline ProcessValue<int> sectionIndex{0};
    static inline ProcessValue<int> levelIndex{0};
    // The scene last started by playGame, and how many times in a row it was started again.
    static inline ProcessValue<std::string> lastSceneName{};
    static inline ProcessValue<int> sameLevelCount{0};

    static const std::vector<Section>& levelData();
    static int totalStars();
    static int totalStarGeted();

    // STARS_UPDATE: recounts the stars of section `index`.
    static void onStarUpdate(int index);

    static int getLevelCountBeforeSection(int sectionIndex);
    // The current level's 1-based number over all sections, as text.
    static std::string getLevelName();
    static const Section& getCurrentSection();
    // An index past the last section gives section 0.
    static const Section& getSection(int index);
    static int getSectionCount();
    // A section is open once enough stars are collected.
    static bool isSectionOpen(int index);

    // The sections of a catalogue text (one JSON object a line), without the player's stars.
    // Lines that are not a section with levels are logged and skipped.
    static std::vector<Section> parseCatalogue(const std::string& text);
    // The scene name of a level ("fall_3").
    static std::string getSceneName(const Section& section, int levelIndex);
    static std::string getSceneName(int sectionIndex, int levelIndex);
    // The section and level of a catalogued scene; none for a scene outside the catalogue.
    static std::optional<std::pair<int, int>> findScene(const std::string& scene);

    // Picks the section to continue in and makes it current.
    static int getContinueSectionIndex();
    static void continueGamePlay();
    static void playGame();
    static void playNext();
};
