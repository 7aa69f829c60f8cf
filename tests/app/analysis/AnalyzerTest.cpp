// The analyser on a level of its own: a man on an upper block over a wide lower block over the
// pool. Only removing both lets him fall in, in either order and at any moments within the fuse
// (12 s), so which plans win is known without playing them.
#include "app/analysis/Analyzer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>

#include "app/analysis/WorkerPool.h"
#include "game/progression/StoreFixture.h"
#include "platform/data/SceneLoader.h"
#include "support/ResourceOverlay.h"

namespace {
const PropRef UPPER{PropRef::Kind::Clickable, 0};
const PropRef LOWER{PropRef::Kind::Clickable, 1};

bool removesBoth(const Plan& plan) {
    auto has = [&](PropRef p) {
        return std::any_of(plan.begin(), plan.end(), [&](const ReplayAction& a) { return a.prop == p; });
    };
    return has(UPPER) && has(LOWER);
}

class AnalyzerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        resources.emplace(dir / "resources", std::set<std::string>{"Scenes", "LevelConfig", "Hints"});
        resources->copy(std::string(DOUSE_TEST_FIXTURES) + "/analysis");
        SceneLoader::install();
        settings = PlaySettings::current();
    }
    void TearDown() override {
        resources.reset();
        StoreFixture::TearDown();
    }
    static AnalysisSamples fewSamples() {
        AnalysisSamples s;
        s.gridStep = 2.5f;
        s.randomPlans = 12;
        s.jitterSamples = 4;
        return s;
    }
    std::optional<ResourceOverlay> resources;
    PlaySettings settings;
};

TEST_F(AnalyzerTest, APlanOnAWorkerGivesTheSameResultAsAlone) {
    const LevelSurvey survey = PlanPlayer::survey(settings, "floors_1");
    ASSERT_TRUE(survey.solution);
    std::vector<Plan> plans = {
        *survey.solution, {{1.5f, UPPER}}, PlanMaker::inOrder(survey, PropOrder::TopToBottom)};
    for (Plan& p : PlanMaker::randomPlans(survey, fewSamples())) plans.push_back(p);

    std::vector<LevelResult> alone;
    for (const Plan& p : plans)
        alone.push_back(
            PlanPlayer::play(settings, "floors_1", p, PlanPlayer::limitFor(p, survey.fuseSeconds)));

    // Each plan three times over, all at once on four workers.
    std::vector<LevelResult> together(plans.size() * 3);
    {
        WorkerPool pool(4);
        for (std::size_t i = 0; i < together.size(); ++i)
            pool.submit([&, i] {
                const Plan& p = plans[i % plans.size()];
                together[i] =
                    PlanPlayer::play(settings, "floors_1", p, PlanPlayer::limitFor(p, survey.fuseSeconds));
            });
    }
    for (std::size_t i = 0; i < together.size(); ++i)
        EXPECT_EQ(together[i], alone[i % plans.size()]) << "plan " << i % plans.size();

    // And as the game plays it on its own thread, with the process's values.
    LevelReplay replay(engine(), "floors_1", *survey.solution);
    EXPECT_EQ(replay.run(PlanPlayer::limitFor(*survey.solution, survey.fuseSeconds)), alone[0]);
    EXPECT_EQ(alone[0].describe(), "won 3");
    EXPECT_EQ(alone[1].outcome, LevelOutcome::Lost);
}

TEST_F(AnalyzerTest, ReportsWhatThePlansOfALevelDo) {
    const AnalysisSamples samples = fewSamples();
    std::vector<LevelReport> reports = Analyzer(samples, 4).run({"floors_1"}, [](const auto&) {});
    ASSERT_EQ(reports.size(), 1u);
    const LevelReport& r = reports[0];
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.section, 1);
    EXPECT_EQ(r.props, (std::vector<std::string>{"sprites/upper", "sprites/lower"}));
    EXPECT_EQ(r.noTap.describe(), "not finished");
    ASSERT_TRUE(r.solution);
    EXPECT_EQ(r.solution->describe(), "won 3");
    EXPECT_EQ(r.solutionActions, 2);
    EXPECT_EQ(r.fewestActions, 2);
    EXPECT_EQ(r.singleMoments, 4);
    EXPECT_TRUE(r.singleWins.empty());
    for (LevelOutcome o : r.orders) EXPECT_EQ(o, LevelOutcome::Won);
    EXPECT_EQ(r.jitterWins, 4);

    const std::vector<Plan> random =
        PlanMaker::randomPlans(PlanPlayer::survey(settings, "floors_1"), samples);
    const int both = int(std::count_if(random.begin(), random.end(), removesBoth));
    EXPECT_EQ(r.randomPlans, 12);
    EXPECT_EQ(r.randomWins, both);

    // The single actions and the random plans that leave a block lose when the fuse burns out, 12 s
    // after their first action; each waits from its last.
    EXPECT_EQ(r.waits.plans, 2 * 4 + (12 - both));
    EXPECT_EQ(r.waits.byExplosion, r.waits.plans);
    EXPECT_EQ(r.waits.byDetector + r.waits.never, 0);
    EXPECT_NEAR(r.waits.longest, 12, 0.05);
    EXPECT_NE(r.waits.longestPlan.find("sprites/"), std::string::npos);
}

// The pool of slide_1 stands at the start of its track: it is dragged half way and all the way
// toward the end before it is tapped; only the drag all the way under the man, then the block,
// wins.
TEST_F(AnalyzerTest, AMovablePropIsDraggedAlongItsTrackAsWellAsTapped) {
    std::filesystem::copy(
        std::string(DOUSE_TEST_FIXTURES) + "/drags", resources->root(),
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::vector<LevelReport> reports = Analyzer(fewSamples(), 4).run({"slide_1"}, [](const auto&) {});
    ASSERT_EQ(reports.size(), 1u);
    const LevelReport& r = reports[0];
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.props, (std::vector<std::string>{"sprites/upper", "sprites/pool drag 1",
                                                 "sprites/pool drag 2", "sprites/pool"}));
    EXPECT_TRUE(r.singleWins.empty());
    for (LevelOutcome o : r.orders) EXPECT_NE(o, LevelOutcome::Won);  // the pool is tapped away last
    EXPECT_EQ(r.fewestPlan, "sprites/pool drag 2@1.00 sprites/upper@2.00");
}

TEST_F(AnalyzerTest, ALevelThatDoesNotLoadIsReportedAndTheOthersAreAnalysed) {
    std::ofstream(resources->root() / "Scenes" / "broken_1.json")
        << R"({"objects": [{"template": "Prefabs/NoSuchThing", "name": "x"}]})";
    AnalysisSamples samples = fewSamples();
    samples.randomPlans = 2;
    std::vector<LevelReport> reports = Analyzer(samples, 2).run({"broken_1", "floors_1"}, [](const auto&) {});
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].scene, "broken_1");
    EXPECT_NE(reports[0].error.find("Prefabs/NoSuchThing"), std::string::npos) << reports[0].error;
    EXPECT_EQ(reports[1].error, "");
    EXPECT_EQ(reports[1].randomPlans, 2);
}
}  // namespace
