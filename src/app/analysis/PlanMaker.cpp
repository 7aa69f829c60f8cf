/*
 * Builds the timed action lists that are tried on a level, all from the actions in its survey. The
 * grid and the four orders are computed directly, while the random and jittered plans draw from a
 * generator seeded by the sample seed, the level's name and a purpose number. Because of that, the
 * number and order of draws are part of the result: one extra draw changes the plans that follow
 * it. Plans leave here in ascending time, which PlanPlayer::limitFor relies on when it reads the
 * last action.
 */
#include "app/analysis/PlanMaker.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/levelplay/props/ClickAndMove.h"

namespace {
// A stream of numbers that depends only on the seed, the level and what it is for (the engine of
// std::mt19937_64 is the same everywhere; the distributions of the standard library are not).
class Dice {
public:
    Dice(std::uint64_t seed, const std::string& scene, std::uint64_t purpose) {
        std::uint64_t h = 14695981039346656037ull;  // FNV-1a of the level's name
        for (unsigned char c : scene) h = (h ^ c) * 1099511628211ull;
        // The purpose is mixed in so that random plans and jitter of one level use different
        // streams.
        engine_.seed(seed ^ h ^ (purpose * 0x9E3779B97F4A7C15ull));
    }
    // Uniform in [0, 1).
    double unit() { return double(engine_() >> 11) * 0x1.0p-53; }
    double between(double low, double high) { return low + (high - low) * unit(); }
    bool coin() { return engine_() >> 63; }

private:
    std::mt19937_64 engine_;
};

constexpr std::uint64_t RANDOM_PLANS = 1, JITTER = 2;

void byTime(Plan& plan) {
    // The sort is stable, so actions at the same moment keep the order they were added in.
    std::stable_sort(plan.begin(), plan.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}
}  // namespace

// The seed and ranges stay at their defaults, so these are the first 50 random plans and first 10
// jittered ones of the full sampling; the grid halves from 40 moments to 20.
AnalysisSamples AnalysisSamples::ci() {
    AnalysisSamples s;
    s.gridStep = 0.5f;
    s.randomPlans = 50;
    s.jitterSamples = 10;
    return s;
}

const char* orderName(PropOrder order) {
    switch (order) {
        case PropOrder::TopToBottom:
            return "top to bottom";
        case PropOrder::BottomToTop:
            return "bottom to top";
        case PropOrder::LeftToRight:
            return "left to right";
        case PropOrder::RightToLeft:
            return "right to left";
    }
    return "";
}

// Both arguments are lengths, and the way back is negated: 2 toward the end and 1 toward the start
// give 1, 2, -0.5 and -1, less those too short to count as drags.
std::vector<float> PlanMaker::dragDistances(float towardEnd, float towardStart) {
    std::vector<float> out;
    for (float way : {towardEnd, -towardStart})
        for (float d : {way / 2, way})
            if (std::abs(d) > ClickAndMove::DRAG_DISTANCE) out.push_back(d);
    return out;
}

std::vector<float> PlanMaker::gridMoments(const AnalysisSamples& samples) {
    std::vector<float> moments;
    // Each moment is a product, not a running sum, so rounding does not build up; the small margin
    // keeps out a moment that rounds to just under gridEnd. gridStep must be positive for the loop
    // to end.
    for (int k = 0; float(k) * samples.gridStep < samples.gridEnd - 1e-4f; ++k)
        moments.push_back(float(k) * samples.gridStep);
    return moments;
}

Plan PlanMaker::inOrder(const LevelSurvey& survey, PropOrder order) {
    std::vector<const SurveyedProp*> props;
    for (const SurveyedProp& p : survey.props) props.push_back(&p);
    // A prop's drags and its tap share one position, so the stable sort keeps them in survey
    // order, drags first.
    std::stable_sort(props.begin(), props.end(), [order](const SurveyedProp* a, const SurveyedProp* b) {
        switch (order) {
            case PropOrder::TopToBottom:
                return a->position.y > b->position.y;
            case PropOrder::BottomToTop:
                return a->position.y < b->position.y;
            case PropOrder::LeftToRight:
                return a->position.x < b->position.x;
            case PropOrder::RightToLeft:
                return a->position.x > b->position.x;
        }
        return false;
    });
    Plan plan;
    // Three actions fall at about 1.0, 1.3 and 1.6 seconds.
    for (std::size_t i = 0; i < props.size(); ++i)
        plan.push_back({ORDER_START + float(i) * ORDER_GAP, props[i]->ref, props[i]->drag});
    return plan;
}

std::vector<Plan> PlanMaker::randomPlans(const LevelSurvey& survey, const AnalysisSamples& samples) {
    std::vector<Plan> plans;
    // Without props each draw below would be empty and the loop would never finish.
    if (survey.props.empty()) return plans;
    Dice dice(samples.seed, survey.scene, RANDOM_PLANS);
    while (int(plans.size()) < samples.randomPlans) {
        // Each prop is in with even odds, so every non-empty subset is as likely as any other.
        Plan plan;
        for (const SurveyedProp& p : survey.props)
            if (dice.coin()) plan.push_back({float(dice.between(0, samples.randomWindow)), p.ref, p.drag});
        if (plan.empty()) continue;
        byTime(plan);
        plans.push_back(std::move(plan));
    }
    return plans;
}

std::vector<Plan> PlanMaker::jittered(const LevelSurvey& survey, const Plan& solution,
                                      const AnalysisSamples& samples) {
    std::vector<Plan> plans;
    Dice dice(samples.seed, survey.scene, JITTER);
    for (int i = 0; i < samples.jitterSamples; ++i) {
        Plan plan = solution;
        for (ReplayAction& a : plan)
            a.time = std::max(0.f, a.time + float(dice.between(-samples.jitter, samples.jitter)));
        // Close actions can swap: 1.0 and 1.1 may become 1.12 and 0.98.
        byTime(plan);
        plans.push_back(std::move(plan));
    }
    return plans;
}
