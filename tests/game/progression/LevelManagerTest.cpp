/*
 * Checks the way from the catalogue file to the scene that is played. Most tests write a catalogue
 * into their own data root, and LevelManager reads it at the first query. Stars stored before that
 * are counted then; later ones count once STARS_UPDATE is published for their section. playGame,
 * playNext and continueGamePlay are judged by the name of the scene that becomes active.
 * sectionIndex and levelIndex are static, and a test sets them to choose where play starts. The
 * last test reads the shipped catalogue instead.
 */
#include "game/progression/LevelManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>

#include "game/progression/BaseController.h"
#include "game/progression/PrefManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/progression/SectionController.h"
#include "game/progression/StoreFixture.h"
#include "game/ui/MessageManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/log/Log.h"

namespace {
// Sections of 10, 5 and 5 levels, opened at 0, 10 and 20 stars.
const char* const THREE_SECTIONS =
    "{\"unlockStarCount\": 0, \"name\": \"A\", \"sceneName\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]}\n"
    "{\"unlockStarCount\": 10, \"name\": \"B\", \"sceneName\": [4, 7, 9, 11, 12]}\n"
    "{\"unlockStarCount\": 20, \"name\": \"C\", \"sceneName\": [1, 2, 3, 4, 5]}\n";

// The catalogue is written into the test's own data root; scenes load empty.
class LevelManagerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Audio::setSilent(true);
        // Names such as B_7 need no scene data here: the builder does nothing, and the tests look
        // at the active scene's name.
        SceneManager::setBuilder([](Scene&, const std::string&) {});
    }
    // Silence and the empty builder are global, so both are put back for tests that run later in
    // the same process.
    void TearDown() override {
        StoreFixture::TearDown();
        SceneLoader::install();
        Audio::setSilent(false);
    }

    // Binary mode keeps the line ends as the test wrote them, which the CR and CRLF layouts depend
    // on; text mode would change \n on Windows. Call it before the first LevelManager query, as
    // the catalogue is read there.
    void writeCatalogue(const std::string& text) {
        std::filesystem::create_directories(dir / "LevelConfig");
        std::ofstream(dir / "LevelConfig" / "sectionConfig.txt", std::ios::binary) << text;
        Resources::setRoot(dir);
    }

    // The scene a play operation asked for.
    std::string loadedScene() {
        frame();
        return SceneManager::activeSceneName();
    }

    // Needed when stars change after the catalogue is loaded: the sections keep their own counts
    // and read the store again on this message.
    void recountAllSections() {
        for (int s = 0; s < LevelManager::getSectionCount(); ++s)
            MessageManager::instance().Publish(MessageManager::STARS_UPDATE, s);
    }
};

struct Layout {
    const char* name;
    std::string text;
};

class CatalogueLayoutTest : public LevelManagerTest, public testing::WithParamInterface<Layout> {};

TEST_P(CatalogueLayoutTest, LoadsTheSameSections) {
    writeCatalogue(GetParam().text);
    ASSERT_EQ(LevelManager::getSectionCount(), 2);
    const auto& a = LevelManager::getSection(0);
    EXPECT_EQ(a.name, "G");
    EXPECT_EQ(a.unlockStarCount, 30);
    EXPECT_EQ(a.sceneName, (std::vector<int>{1, 2, 3, 4, 5}));
    // Three stars a level: 5 levels give 15 here, 2 give 6 below, 21 together.
    EXPECT_EQ(a.totalStars, 15);
    const auto& b = LevelManager::getSection(1);
    EXPECT_EQ(b.name, "H");
    EXPECT_EQ(b.unlockStarCount, 0);  // absent
    EXPECT_EQ(b.sceneName, (std::vector<int>{8, 9}));
    EXPECT_EQ(b.totalStars, 6);  // computed, whatever the line says
    EXPECT_EQ(b.starGeted, 0);
    EXPECT_EQ(LevelManager::totalStars(), 21);
}

const std::string LINE_G = R"({"unlockStarCount": 30, "name": "G", "sceneName": [1, 2, 3, 4, 5]})";
const std::string LINE_H =
    R"({"name": "H", "sceneName": [8, 9], "totalStars": 99, "starGeted": 7, "extra": true})";

INSTANTIATE_TEST_SUITE_P(
    LineEnds, CatalogueLayoutTest,
    testing::Values(Layout{"LF", LINE_G + "\n" + LINE_H + "\n"},
                    Layout{"CRLF", LINE_G + "\r\n" + LINE_H + "\r\n"}, Layout{"CR", LINE_G + "\r" + LINE_H},
                    Layout{"BlankLines", "\r\n\n" + LINE_G + "\r\n\r\n  \t\r\n" + LINE_H + "\n\n"},
                    Layout{"NoFinalEnd", LINE_G + "\n" + LINE_H}),
    [](const testing::TestParamInfo<Layout>& info) { return info.param.name; });

TEST_F(LevelManagerTest, MalformedLinesAreReportedAndSkipped) {
    LogCapture log;
    writeCatalogue("not json\n{\"name\": \"X\"}\n{\"name\": \"Y\", \"sceneName\": []}\n" + LINE_G +
                   "\n{\"name\": \"Z\", \"sceneName\": [1, \"2\"]}\n[1, 2]\n" +
                   "{\"name\": \"W\", \"sceneName\": [1e20]}\n{\"name\": \"V\", \"sceneName\": [1], "
                   "\"unlockStarCount\": \"9\"}\n");
    ASSERT_EQ(LevelManager::getSectionCount(), 1);
    EXPECT_EQ(LevelManager::getSection(0).name, "G");
    for (const char* line :
         {"line 1:", "line 2:", "line 3:", "line 5:", "line 6:", "line 7: sceneName: 1e+20 is outside",
          "line 8: unlockStarCount: expected a number"})
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_FALSE(log.contains("line 4:"));
}

TEST_F(LevelManagerTest, AMissingOrEmptyCatalogueStopsWithItsNameInsteadOfFailingInside) {
    Resources::setRoot(dir);  // no LevelConfig folder at all
    LogCapture log;
    EXPECT_EQ(LevelManager::getSectionCount(), 0);
    EXPECT_EQ(log.count("LevelConfig/sectionConfig: missing, unreadable or without a single section"), 1);
    // The query above gives 0 and logs the file's name, while playing throws LoadError with the
    // same words; ADD_FAILURE is reached only if nothing was thrown.
    try {
        LevelManager::continueGamePlay();
        ADD_FAILURE() << "played without a catalogue";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "LevelConfig/sectionConfig: missing, unreadable or without a single section"),
                  std::string::npos);
    }
}

// A damaged star count can neither overflow the totals nor lock the player's sections.
TEST_F(LevelManagerTest, StoredStarsOutsideZeroToThreeCountAsTheirNearestEnd) {
    writeCatalogue(LINE_G + "\n");
    PrefManager::setStar(0, 0, INT_MAX);
    PrefManager::setStar(0, 1, INT_MAX);
    PrefManager::setStar(0, 2, -5);
    // INT_MAX counts as 3 twice and -5 as 0: 3 + 3 + 0 = 6.
    EXPECT_EQ(LevelManager::getSection(0).starGeted, 6);
    EXPECT_EQ(LevelManager::totalStarGeted(), 6);
}

TEST_F(LevelManagerTest, LevelCountsNamesAndTotals) {
    writeCatalogue(
        R"({"name": "A", "sceneName": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]})"
        "\n"
        R"({"name": "B", "sceneName": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20]})");
    EXPECT_EQ(LevelManager::getLevelCountBeforeSection(-1), 0);
    EXPECT_EQ(LevelManager::getLevelCountBeforeSection(0), 0);
    EXPECT_EQ(LevelManager::getLevelCountBeforeSection(1), 10);
    // An index equal to the section count is allowed and gives the whole catalogue: 10 + 20 = 30
    // levels, at three stars each 90.
    EXPECT_EQ(LevelManager::getLevelCountBeforeSection(2), 30);
    EXPECT_EQ(LevelManager::totalStars(), 90);
    LevelManager::sectionIndex = 1;
    LevelManager::levelIndex = 4;
    // Level names run on across sections: 10 levels before B, plus index 4, plus 1, is 15.
    EXPECT_EQ(LevelManager::getLevelName(), "15");
    EXPECT_EQ(LevelManager::getCurrentSection().name, "B");
    // Past the end (and before the start) gives the first section.
    EXPECT_EQ(LevelManager::getSection(2).name, "A");
    EXPECT_EQ(LevelManager::getSection(-1).name, "A");
}

TEST_F(LevelManagerTest, StarTotalsFollowTheStoreThroughStarUpdates) {
    writeCatalogue(THREE_SECTIONS);
    PrefManager::setStar(0, 0, 3);
    PrefManager::setStar(0, 9, 2);
    PrefManager::setStar(1, 4, 1);
    PrefManager::setStar(1, 5, 3);  // beyond section 1's levels: not counted
    EXPECT_EQ(LevelManager::getSection(0).starGeted, 5);
    EXPECT_EQ(LevelManager::getSection(1).starGeted, 1);
    EXPECT_EQ(LevelManager::totalStarGeted(), 6);

    PrefManager::setStar(1, 0, 3);
    PrefManager::setStar(0, 0, 1);  // not announced yet: section 0 keeps its count
    // Section 1 alone is counted again: 3 + 1 = 4. Section 0 stays at 5 although the store now
    // holds 1 + 2, so the total is 5 + 4 = 9.
    MessageManager::instance().Publish(MessageManager::STARS_UPDATE, 1);
    EXPECT_EQ(LevelManager::getSection(1).starGeted, 4);
    EXPECT_EQ(LevelManager::getSection(0).starGeted, 5);
    EXPECT_EQ(LevelManager::totalStarGeted(), 9);

    LogCapture log;
    // With three sections, 3 is the first index out of range; it is logged and the total stays as
    // it was.
    MessageManager::instance().Publish(MessageManager::STARS_UPDATE, 3);
    EXPECT_TRUE(log.contains("unknown section 3"));
    EXPECT_EQ(LevelManager::totalStarGeted(), 9);
}

TEST_F(LevelManagerTest, PlayGameFormsTheSceneNameAndCountsRepeats) {
    writeCatalogue(THREE_SECTIONS);
    LevelManager::sectionIndex = 1;
    LevelManager::levelIndex = 1;
    // The scene name joins the section's name and the number listed at the index: entry 1 of B's
    // [4, 7, 9, 11, 12] gives B_7. The first play of a scene counts as 0 repeats, and changing to
    // another scene sets the count back to 0.
    LevelManager::playGame();
    EXPECT_EQ(loadedScene(), "B_7");
    EXPECT_EQ(LevelManager::sameLevelCount, 0);
    LevelManager::playGame();
    EXPECT_EQ(LevelManager::sameLevelCount, 1);
    LevelManager::playGame();
    EXPECT_EQ(LevelManager::sameLevelCount, 2);
    EXPECT_EQ(LevelManager::lastSceneName, "B_7");

    LevelManager::levelIndex = 2;
    LevelManager::playGame();
    EXPECT_EQ(loadedScene(), "B_9");
    EXPECT_EQ(LevelManager::sameLevelCount, 0);

    // An index past the section plays its last level.
    LevelManager::levelIndex = 9;
    // Index 9 is brought down to 4, the last of five, and the corrected value stays in levelIndex.
    LevelManager::playGame();
    EXPECT_EQ(loadedScene(), "B_12");
    EXPECT_EQ(LevelManager::levelIndex, 4);
}

TEST_F(LevelManagerTest, PlayNextWalksThroughSectionsAndStopsAtLockedOnes) {
    writeCatalogue(THREE_SECTIONS);
    LevelManager::levelIndex = 8;
    LevelManager::playNext();
    EXPECT_EQ(loadedScene(), "A_10");

    // Section B needs 10 stars; none are collected.
    LevelManager::playNext();
    EXPECT_EQ(loadedScene(), "Section");
    EXPECT_TRUE(SectionController::showStarUnlockTip);
    EXPECT_EQ(LevelManager::sectionIndex, 1);
    EXPECT_EQ(LevelManager::levelIndex, 0);

    // With the stars, the next section's first level plays.
    SectionController::showStarUnlockTip = false;
    // One star in each of ten levels makes exactly the 10 that B asks, so reaching the limit is
    // enough to open it.
    for (int l = 0; l < 10; ++l) PrefManager::setStar(0, l, 1);
    recountAllSections();
    LevelManager::sectionIndex = 0;
    LevelManager::levelIndex = 9;
    LevelManager::playNext();
    EXPECT_EQ(loadedScene(), "B_4");
    EXPECT_FALSE(SectionController::showStarUnlockTip);

    // After the very last level: the section screen, indexes as they are.
    LevelManager::sectionIndex = 2;
    LevelManager::levelIndex = 4;
    LevelManager::playNext();
    EXPECT_EQ(loadedScene(), "Section");
    EXPECT_EQ(LevelManager::sectionIndex, 2);
    EXPECT_EQ(LevelManager::levelIndex, 5);
    // playNext left levelIndex at 5, one past C's last; playGame brings it back to 4 and plays
    // C_5. The 10 stars here are short of C's 20, so playGame itself does not ask for stars.
    LevelManager::playGame();
    EXPECT_EQ(loadedScene(), "C_5");
}

TEST_F(LevelManagerTest, ContinueGoesToTheFurthestOpenSectionInPlay) {
    writeCatalogue(THREE_SECTIONS);
    struct Case {
        const char* name;
        std::function<void()> progress;
        int section;
        int level;
        const char* scene;
    };
    const auto stars = [](int section, int count) {
        for (int l = 0; l < count; ++l) PrefManager::setStar(section, l, 1);
    };
    const std::vector<Case> cases = {
        {"fresh player", [] {}, 0, 0, "A_1"},
        {"A cleared, B open, nothing won in B",
         [&] {
             PrefManager::setUnlockLevel(0, 10);
             stars(0, 10);
         },
         1, 0, "B_4"},
        {"A cleared without the stars for B",
         [&] {
             PrefManager::setUnlockLevel(0, 10);
             // Nine stars, one short of B's 10, keep the player in A; the unlock value 10 lies
             // past the end and becomes index 9.
             stars(0, 9);
         },
         0, 9, "A_10"},
        {"A half done, levels of B won",
         [&] {
             PrefManager::setUnlockLevel(0, 4);
             // Progress in B outweighs the unfinished A once B's 10 stars are there: unlock value
             // 2 gives index 2, B_9.
             PrefManager::setUnlockLevel(1, 2);
             stars(0, 10);
         },
         1, 2, "B_9"},
        {"B cleared and C open",
         [&] {
             PrefManager::setUnlockLevel(0, 10);
             PrefManager::setUnlockLevel(1, 5);
             stars(0, 10);
             stars(1, 5);
             // Ten and five single stars make 15; raising three levels from 1 to 3 adds 6, and 21
             // passes C's 20.
             PrefManager::setStar(0, 0, 3);
             PrefManager::setStar(0, 1, 3);
             PrefManager::setStar(0, 2, 3);
         },
         2, 0, "C_1"},
        {"B cleared, C still closed",
         [&] {
             PrefManager::setUnlockLevel(0, 10);
             PrefManager::setUnlockLevel(1, 5);
             stars(0, 10);
             stars(1, 5);
         },
         1, 4, "B_12"},
        {"won in C but C closed again",
         [&] {
             PrefManager::setUnlockLevel(0, 10);
             PrefManager::setUnlockLevel(1, 1);
             // A level won in C does not count while C's 20 stars are missing: with 10, play goes
             // back to B at index 1.
             PrefManager::setUnlockLevel(2, 1);
             stars(0, 10);
         },
         1, 1, "B_7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().deleteAll();
        c.progress();
        // deleteAll empties the store, but the sections would keep the previous case's star counts
        // without this.
        recountAllSections();
        // No case expects section 2 with level 3, so the right indexes can come only from the
        // calls below.
        LevelManager::sectionIndex = 2;
        LevelManager::levelIndex = 3;
        EXPECT_EQ(LevelManager::getContinueSectionIndex(), c.section);
        EXPECT_EQ(LevelManager::sectionIndex, c.section);
        LevelManager::continueGamePlay();
        EXPECT_EQ(LevelManager::levelIndex, c.level);
        EXPECT_EQ(loadedScene(), c.scene);
    }
}

TEST_F(LevelManagerTest, PlayingGoesBehindTheCoverOnceThereIsOne) {
    // The cover comes with a BaseController, so one is created before playing; the name then waits
    // in the cover until its animation has loaded the scene.
    GameObject::create("controller")->addComponent<BaseController>();
    auto* cover = SceneAnimCoverManager::Instance();
    ASSERT_NE(cover, nullptr);
    writeCatalogue(THREE_SECTIONS);
    LevelManager::playGame();
    EXPECT_TRUE(cover->isAnimating);
    EXPECT_EQ(cover->sceneName, "A_1");
    engine().advance(1.2);
    EXPECT_EQ(SceneManager::activeSceneName(), "A_1");
}

TEST_F(LevelManagerTest, TheShippedCatalogueOpensSectionsWithReachableStars) {
    const std::vector<std::pair<std::string, int>> expected = {{"fall", 10}, {"seesaw", 10}, {"balloon", 10},
                                                               {"fan", 10},  {"shower", 5},  {"catapult", 5}};
    ASSERT_EQ(LevelManager::getSectionCount(), static_cast<int>(expected.size()));
    int starsBefore = 0;
    int levels = 0;
    for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
        const auto& section = LevelManager::getSection(s);
        SCOPED_TRACE(section.name);
        EXPECT_EQ(section.name, expected[static_cast<std::size_t>(s)].first);
        ASSERT_EQ(static_cast<int>(section.sceneName.size()), expected[static_cast<std::size_t>(s)].second);
        for (std::size_t l = 0; l < section.sceneName.size(); ++l)
            EXPECT_EQ(section.sceneName[l], static_cast<int>(l) + 1);
        if (s == 0) {
            EXPECT_EQ(section.unlockStarCount, 0);
        }
        // Sections land in the catalogue one by one with the counts they will ship with, so the
        // counts need not rise yet; each must be reachable from the sections before it.
        EXPECT_LE(section.unlockStarCount, starsBefore);
        // Added after the check, so a section's own stars do not help to open it: the second may
        // ask for at most 10 * 3 = 30.
        starsBefore += section.totalStars;
        levels += static_cast<int>(section.sceneName.size());
    }
    EXPECT_EQ(LevelManager::totalStars(), 3 * levels);
}
}  // namespace
