/*
 * Checks which goals a set of level reports misses and how each miss is worded. The reports are
 * built by hand, so no level is played: a test starts from one that meets every goal, changes a
 * few figures, passes it to the check and compares the misses filed under one subject. A subject
 * is a scene, a section or the whole catalogue. Sections come from a config written into a
 * resource overlay, which has to be in place before the check runs. The last test covers the
 * parser for the list of accepted misses.
 */
#include "app/analysis/AnalysisGoals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>

#include "game/progression/StoreFixture.h"
#include "support/ResourceOverlay.h"

namespace {
// A level whose figures meet every goal.
LevelReport puzzle(const std::string& scene, int section) {
    // The figures sit inside the limits with little to spare: 2 random wins in 100 against at most
    // 5, and 19 jitter wins in 20 against at least 18. Three props at 40 moments each make the 120
    // grid actions that the single-action message counts.
    LevelReport r;
    r.scene = scene;
    r.section = section;
    r.props = {"sprites/a", "sprites/b", "sprites/c"};
    r.noTap.outcome = LevelOutcome::NotFinished;
    r.solution.emplace();
    r.solution->outcome = LevelOutcome::Won;
    r.solution->stars = 3;
    r.solutionActions = 3;
    r.fewestActions = 3;
    r.singleMoments = 40;
    r.orders.fill(LevelOutcome::Lost);
    r.randomPlans = 100;
    r.randomWins = 2;
    r.jitterSamples = 20;
    r.jitterWins = 19;
    return r;
}

// Narrows the misses to one subject, keeping their order, so a test can compare the full list for
// that subject and notice an unexpected extra miss.
std::vector<std::string> goals(const std::vector<GoalMiss>& misses, const std::string& subject) {
    std::vector<std::string> out;
    for (const GoalMiss& m : misses)
        if (m.subject == subject) out.push_back(m.goal);
    return out;
}

// Two sections of their own: "a" with three levels, "b" with two.
class AnalysisGoalsTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        resources.emplace(dir / "resources", std::set<std::string>{"LevelConfig"});
        std::filesystem::create_directory(resources->root() / "LevelConfig");
        // One JSON object a line, one line a section. The temporary stream closes at the end of
        // the statement, so the file is complete before a test reads it.
        std::ofstream(resources->root() / "LevelConfig" / "sectionConfig.txt")
            << R"({"unlockStarCount": 0, "name": "a", "sceneName": [1, 2, 3]})"
               "\n"
            << R"({"unlockStarCount": 9, "name": "b", "sceneName": [1, 2]})"
               "\n";
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the overlay goes while the base fixture it was
        // built on is still up.
        resources.reset();
        StoreFixture::TearDown();
    }
    // Optional so that it can be built in SetUp, after the base fixture's own, and dropped in
    // TearDown at a chosen moment.
    std::optional<ResourceOverlay> resources;
};

TEST_F(AnalysisGoalsTest, EachPuzzleGoalMissedIsNamedAndTheFirstSectionNeedNotBeAPuzzle) {
    // Each row spoils one figure of a good report and expects exactly one miss. The values fall
    // just past their limits where there is one: 6 random wins where 5 are allowed, 17 of 20
    // jitter wins where 18 are needed.
    const struct {
        const char* name;
        void (*change)(LevelReport&);
        const char* goal;
    } cases[] = {
        {"single",
         [](LevelReport& r) {
             // Two winning actions, of which the message names the first and counts both: 2 of 3
             // props times 40 moments.
             r.singleWins = {{"sprites/b", 2.25f}, {"sprites/b", 2.5f}};
         },
         "a single action wins: sprites/b at 2.25 s (2 of 120 grid actions win)"},
        {"order",
         [](LevelReport& r) {
             // Indexes 1 and 3 must come out as "bottom to top" and "right to left", which ties
             // the message to the order in which the outcomes are stored.
             r.orders[1] = LevelOutcome::Won;
             r.orders[3] = LevelOutcome::Won;
         },
         "acting on every prop wins in the order bottom to top, right to left"},
        {"random", [](LevelReport& r) { r.randomWins = 6; }, "random plans win 6 of 100 (at most 1 in 20)"},
        {"jitter", [](LevelReport& r) { r.jitterWins = 17; },
         "the solution wins 17 of 20 samples with its actions moved by up to 0.15 s (at least 9 in 10)"},
        {"fewest",
         [](LevelReport& r) {
             r.fewestActions = 1;
             r.fewestPlan = "sprites/c@3.10";
         },
         "it is won with 1 action (sprites/c@3.10; at least 2)"},
    };
    for (const auto& c : cases) {
        LevelReport later = puzzle("b_1", 1), first = puzzle("a_1", 0);
        c.change(later);
        c.change(first);
        // The level of section 0 is passed last, so it is excused for its section and not for its
        // place in the list.
        const auto misses = AnalysisGoals::check({later, first}, false);
        EXPECT_EQ(goals(misses, "b_1"), std::vector<std::string>{c.goal}) << c.name;
        EXPECT_TRUE(goals(misses, "a_1").empty()) << c.name;
    }
    // Random plans at exactly 1 in 20 and the solution at exactly 9 in 10 pass.
    LevelReport edge = puzzle("b_1", 1);
    // 5 of 100 is exactly 1 in 20 and 9 of 10 exactly 9 in 10; both limits are inclusive.
    edge.randomWins = 5;
    edge.jitterSamples = 10;
    edge.jitterWins = 9;
    EXPECT_TRUE(AnalysisGoals::check({edge}, false).empty());
}

TEST_F(AnalysisGoalsTest, EveryLevelIsWonByItsRecordingAndNotWithoutATap) {
    LevelReport lost = puzzle("a_1", 0), none = puzzle("a_2", 0), byItself = puzzle("a_3", 0), broken;
    lost.solution->outcome = LevelOutcome::Lost;
    none.solution.reset();
    byItself.noTap.outcome = LevelOutcome::Won;
    broken.scene = "b_1";
    broken.error = "Prefabs/Nothing: no such template";
    // These goals hold in the first section too. The broken report has neither a recording nor any
    // figures, yet its error is the one miss given: a level that failed to load is not judged
    // further.
    const auto misses = AnalysisGoals::check({lost, none, byItself, broken}, false);
    EXPECT_EQ(goals(misses, "a_1"), std::vector<std::string>{"its recording does not win (lost)"});
    EXPECT_EQ(goals(misses, "a_2"), std::vector<std::string>{"ships no recording"});
    EXPECT_EQ(goals(misses, "a_3"), std::vector<std::string>{"it is won with no tap"});
    EXPECT_EQ(goals(misses, "b_1"),
              std::vector<std::string>{"could not be analysed: Prefabs/Nothing: no such template"});
}

TEST_F(AnalysisGoalsTest, ASectionMayDipALittleButEndsHarderThanItStarts) {
    // Builds levels a_1, a_2 and so on from the pairs and returns the misses of the section as a
    // whole, leaving out those of its single levels.
    const auto section = [](std::vector<std::pair<int, int>> figures) {  // random wins in 100, fewest actions
        std::vector<LevelReport> levels;
        for (std::size_t k = 0; k < figures.size(); ++k) {
            levels.push_back(puzzle("a_" + std::to_string(k + 1), 0));
            levels.back().randomWins = figures[k].first;
            levels.back().fewestActions = figures[k].second;
        }
        return goals(AnalysisGoals::check(levels, false), "section:a");
    };
    EXPECT_TRUE(section({{40, 2}, {45, 2}, {10, 2}}).empty()) << "a dip of 5 in 100";
    EXPECT_TRUE(section({{10, 2}, {40, 3}, {40, 4}}).empty()) << "more actions make up for more random wins";
    // 46 is 6 above 40, one more than the dip allowed. The last level, at 10, is harder than the
    // first, so the dip is the single miss.
    EXPECT_EQ(
        section({{40, 2}, {46, 2}, {10, 2}}),
        std::vector<std::string>{"a_2 (random plans win 46%, fewest actions 2) is easier than a_1 (random "
                                 "plans win 40%, fewest actions 2)"});
    // From 5 to 10 is a dip within the allowance, but the last level merely equals the first, and
    // equal is not harder.
    EXPECT_EQ(
        section({{10, 2}, {5, 2}, {10, 2}}),
        std::vector<std::string>{"its last level a_3 (random plans win 10%, fewest actions 2) is no harder "
                                 "than its first a_1 (random plans win 10%, fewest actions 2)"});
    // The config gives section "a" three levels and two are passed. Judged, the rise from 10 to 90
    // would be a miss.
    EXPECT_TRUE(section({{10, 2}, {90, 2}}).empty()) << "a section not wholly analysed is not judged";
}

TEST_F(AnalysisGoalsTest, TheCatalogueMedianSolutionNeedsThreeActionsWhenTheWholeCatalogueIsAnalysed) {
    std::vector<LevelReport> levels;
    // The middle value of 1, 2, 2, 5, 6 is 2, although the mean is 3.2, so an average in place of
    // the median would let this catalogue pass.
    for (int actions : {1, 2, 2, 5, 6}) {
        levels.push_back(puzzle("a_" + std::to_string(levels.size() + 1), 0));
        levels.back().solutionActions = actions;
    }
    EXPECT_EQ(goals(AnalysisGoals::check(levels, true), "catalogue"),
              std::vector<std::string>{"the median solution has 2 actions (at least 3)"});
    // The flag says whether the whole catalogue was analysed; without it the same levels draw no
    // verdict on the median.
    EXPECT_TRUE(goals(AnalysisGoals::check(levels, false), "catalogue").empty());
    // Now 1, 3, 3, 5, 6: the median is exactly 3, which is enough.
    levels[1].solutionActions = 3;
    levels[2].solutionActions = 3;
    EXPECT_TRUE(goals(AnalysisGoals::check(levels, true), "catalogue").empty());
}

TEST(GoalExceptionsTest, OneSubjectAndItsReasonALine) {
    // Covers a comment line, a blank line, several spaces before a reason and a subject with no
    // reason after it.
    GoalExceptions e = GoalExceptions::parse(
        "# known misses\n\nfall_3   single tap wins; being redone\nsection:fan  first level too "
        "hard\ncatalogue\n");
    EXPECT_EQ(e.reason("fall_3"), "single tap wins; being redone");
    EXPECT_EQ(e.reason("section:fan"), "first level too hard");
    EXPECT_EQ(e.reason("catalogue"), "");
    EXPECT_FALSE(e.reason("fall_4"));
    // The comment line is skipped whole; its "#" does not become a subject.
    EXPECT_FALSE(e.reason("#"));
}
}  // namespace
