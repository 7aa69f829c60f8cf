/*
 * Checks the plans made for a level: drag distances, taps in positional order, grid moments,
 * random plans and jittered copies of the solution. No level is loaded; a hand-made survey of
 * three props supplies the names, positions and recorded solution the plans are made from. Random
 * plans and jitter are checked by properties that hold for each sample, followed by a check that
 * the samples as a set vary enough.
 */
#include "app/analysis/PlanMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {
PropRef prop(int i) { return {PropRef::Kind::Clickable, i}; }

// Three props: A high in the middle, B low on the left, C lowest on the right.
LevelSurvey threeProps(const std::string& scene = "test_1") {
    LevelSurvey s;
    s.scene = scene;
    // The positions give a different sequence for each of the four orders, so no two orders can be
    // confused.
    s.props = {{prop(0), "A", {0, 5}}, {prop(1), "B", {-2, 0}}, {prop(2), "C", {3, -4}}};
    // B and A are 0.1 s apart so that jitter can swap them; C comes long after and keeps its
    // place.
    s.solution = Plan{{1.f, prop(1)}, {1.1f, prop(0)}, {4.f, prop(2)}};
    return s;
}

std::vector<int> propsOf(const Plan& plan) {
    std::vector<int> out;
    for (const ReplayAction& a : plan) out.push_back(a.prop.index);
    return out;
}

// Half way and all the way each way; what would be a tap (0.5 or less) is no drag.
TEST(PlanMakerTest, AMovablePropIsDraggedHalfAndAllTheWayEachWay) {
    // Negative distances lead toward the start. With 0.8 the half way drag would be 0.4, and with
    // 1 exactly 0.5, so both are left out and the full drag remains.
    const struct {
        float towardEnd, towardStart;
        std::vector<float> drags;
    } cases[] = {{3, 2, {1.5f, 3, -1, -2}}, {0.8f, 0, {0.8f}}, {1, 0.4f, {1}}, {0, 0, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(PlanMaker::dragDistances(c.towardEnd, c.towardStart), c.drags)
            << c.towardEnd << " " << c.towardStart;
}

TEST(PlanMakerTest, OrdersGoByPositionFromOneSecondAFewTenthsApart) {
    const struct {
        PropOrder order;
        std::vector<int> props;
    } cases[] = {{PropOrder::TopToBottom, {0, 1, 2}},
                 {PropOrder::BottomToTop, {2, 1, 0}},
                 {PropOrder::LeftToRight, {1, 0, 2}},
                 {PropOrder::RightToLeft, {2, 0, 1}}};
    for (const auto& c : cases) {
        Plan plan = PlanMaker::inOrder(threeProps(), c.order);
        EXPECT_EQ(propsOf(plan), c.props) << orderName(c.order);
        ASSERT_EQ(plan.size(), 3u);
        EXPECT_FLOAT_EQ(plan[0].time, 1.f);
        // The third action comes two steps of 0.3 s after the first.
        EXPECT_FLOAT_EQ(plan[2].time, 1.6f);
    }
}

TEST(PlanMakerTest, TheGridCoversTheFirstTenSeconds) {
    std::vector<float> full = PlanMaker::gridMoments(AnalysisSamples::full());
    // 40 moments 0.25 s apart, from 0 to 9.75; the tenth second itself is not included.
    ASSERT_EQ(full.size(), 40u);
    EXPECT_EQ(full.front(), 0.f);
    EXPECT_FLOAT_EQ(full.back(), 9.75f);
    EXPECT_EQ(PlanMaker::gridMoments(AnalysisSamples::ci()).size(), 20u);
}

TEST(PlanMakerTest, RandomPlansRepeatForALevelAndUseEachPropAtMostOnceInTimeOrder) {
    const AnalysisSamples samples = AnalysisSamples::full();
    const std::vector<Plan> plans = PlanMaker::randomPlans(threeProps(), samples);
    EXPECT_EQ(plans, PlanMaker::randomPlans(threeProps(), samples));
    // The two surveys differ in nothing but the scene name, so the name must feed the random
    // sequence.
    EXPECT_NE(plans, PlanMaker::randomPlans(threeProps("test_2"), samples));
    ASSERT_EQ(int(plans.size()), samples.randomPlans);
    std::set<std::vector<int>> subsets;
    for (const Plan& plan : plans) {
        ASSERT_FALSE(plan.empty());
        std::vector<int> props = propsOf(plan);
        // Sorting brings a repeated prop next to its twin for the check below, and lets plans with
        // the same props in another order count as one subset.
        std::sort(props.begin(), props.end());
        EXPECT_EQ(std::unique(props.begin(), props.end()), props.end());
        subsets.insert(props);
        for (std::size_t i = 0; i < plan.size(); ++i) {
            EXPECT_GE(plan[i].time, 0.f);
            EXPECT_LT(plan[i].time, samples.randomWindow);
            if (i) {
                EXPECT_LE(plan[i - 1].time, plan[i].time);
            }
        }
    }
    // Three props have 2 x 2 x 2 - 1 = 7 non-empty subsets.
    EXPECT_EQ(subsets.size(), 7u) << "every non-empty subset of three props turns up in 100 plans";
}

TEST(PlanMakerTest, JitteredSolutionsMoveEachActionByAtMostTheJitter) {
    const LevelSurvey survey = threeProps();
    const AnalysisSamples samples = AnalysisSamples::full();
    const std::vector<Plan> plans = PlanMaker::jittered(survey, *survey.solution, samples);
    ASSERT_EQ(int(plans.size()), samples.jitterSamples);
    bool swapped = false, moved = false;
    for (const Plan& plan : plans) {
        ASSERT_EQ(plan.size(), 3u);
        for (std::size_t i = 0; i < plan.size(); ++i) {
            if (i) {
                EXPECT_LE(plan[i - 1].time, plan[i].time);
            }
            const Plan& solution = *survey.solution;
            // Looked up by prop, not by index, because a jittered plan is sorted by time again and
            // its actions may have changed places.
            auto original = std::find_if(solution.begin(), solution.end(),
                                         [&](const ReplayAction& a) { return a.prop == plan[i].prop; });
            // The small extra allows for float rounding in the sum and the difference.
            EXPECT_LE(std::abs(plan[i].time - original->time), samples.jitter + 1e-6f);
            moved = moved || plan[i].time != original->time;
        }
        // Prop 0 is second in the solution, at 1.1 s; it comes first when jitter carries it ahead
        // of the tap at 1.0 s.
        swapped = swapped || plan[0].prop == prop(0);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(swapped) << "taps 0.1 s apart change places in some samples, as a hand would";
}
}  // namespace
