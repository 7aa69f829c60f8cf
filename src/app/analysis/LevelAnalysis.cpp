/*
 * Turns a level's survey into a fixed list of runs, each a plan tagged with the reason it is
 * tried, and folds their results into one report. The constructor builds the whole list, so a
 * plan's index stays valid while the plans are played. Results then arrive by index in any order,
 * under a mutex that also guards the countdown of missing runs and the first error. The call that
 * brings the countdown to zero returns true; report() belongs after it, because it reads the runs
 * without locking.
 */
#include "app/analysis/LevelAnalysis.h"

#include <algorithm>
#include <cstdio>

namespace {
// Actions a plan made before its outcome.
int actionsMade(const LevelResult& r) { return r.stepsTapped - r.propsMissing; }
}  // namespace

LevelAnalysis::LevelAnalysis(LevelSurvey survey, int section, const AnalysisSamples& samples)
    : survey_(std::move(survey)), section_(section) {
    runs_.push_back({Kind::NoTap, {}});
    if (survey_.solution) runs_.push_back({Kind::Solution, *survey_.solution});
    const std::vector<float> moments = PlanMaker::gridMoments(samples);
    singleMoments_ = int(moments.size());
    // One run per surveyed action and moment: 3 actions and 40 moments make 120 runs. The action's
    // index is kept so report() can name the winner.
    for (std::size_t p = 0; p < survey_.props.size(); ++p)
        for (float t : moments)
            runs_.push_back({Kind::Single, {{t, survey_.props[p].ref, survey_.props[p].drag}}, int(p)});
    for (std::size_t o = 0; o < ALL_ORDERS.size(); ++o)
        runs_.push_back({Kind::Order, PlanMaker::inOrder(survey_, ALL_ORDERS[o]), int(o)});
    for (Plan& plan : PlanMaker::randomPlans(survey_, samples))
        runs_.push_back({Kind::Random, std::move(plan)});
    if (survey_.solution)
        for (Plan& plan : PlanMaker::jittered(survey_, *survey_.solution, samples))
            runs_.push_back({Kind::Jitter, std::move(plan)});
    // Counted once the list is complete. Each index must then be reported exactly once, as a
    // result or as a failure, or the countdown never ends at zero.
    missing_ = runs_.size();
}

double LevelAnalysis::limit(std::size_t i) const {
    return PlanPlayer::limitFor(runs_[i].plan, survey_.fuseSeconds);
}

bool LevelAnalysis::addResult(std::size_t i, const LevelResult& result) {
    std::lock_guard lock(mutex_);
    runs_[i].result = result;
    return --missing_ == 0;
}

bool LevelAnalysis::addFailure(std::size_t i, const std::string& what) {
    std::lock_guard lock(mutex_);
    // Only the first failure is kept, but each one still counts down, so a failed plan does not
    // hold up the report.
    if (error_.empty()) error_ = "the plan " + describe(runs_[i].plan) + " failed: " + what;
    return --missing_ == 0;
}

std::string LevelAnalysis::describe(const Plan& plan) const {
    std::string out;
    for (const ReplayAction& a : plan) {
        // The drag must match as well as the prop, since a movable prop is surveyed several times
        // under the same ref.
        auto prop = std::find_if(survey_.props.begin(), survey_.props.end(),
                                 [&](const SurveyedProp& p) { return p.ref == a.prop && p.drag == a.drag; });
        char time[32];
        std::snprintf(time, sizeof time, "@%.2f", a.time);
        if (!out.empty()) out += ' ';
        out += (prop != survey_.props.end() ? prop->name : "?") + time;
    }
    return out;
}

LevelReport LevelAnalysis::report() const {
    LevelReport r;
    r.scene = survey_.scene;
    r.section = section_;
    r.error = error_;
    for (const SurveyedProp& p : survey_.props) r.props.push_back(p.name);
    r.singleMoments = singleMoments_;

    std::vector<double> waits;
    for (const Run& run : runs_) {
        const LevelResult& result = run.result;
        const bool won = result.outcome == LevelOutcome::Won;
        switch (run.kind) {
            case Kind::NoTap:
                r.noTap = result;
                continue;  // doing nothing is not a plan that loses
            case Kind::Solution:
                r.solution = result;
                r.solutionActions = int(run.plan.size());
                break;
            case Kind::Single:
                if (won)
                    r.singleWins.push_back({survey_.props[std::size_t(run.detail)].name, run.plan[0].time});
                break;
            case Kind::Order:
                r.orders[std::size_t(run.detail)] = result.outcome;
                break;
            case Kind::Random:
                ++r.randomPlans;
                r.randomWins += won;
                break;
            case Kind::Jitter:
                ++r.jitterSamples;
                r.jitterWins += won;
                break;
        }
        if (won) {
            // Zero stands for no win recorded yet, so the first win is taken whatever its count.
            if (r.fewestActions == 0 || actionsMade(result) < r.fewestActions) {
                r.fewestActions = actionsMade(result);
                // Steps after the win are cut off: a plan of 5 steps won after 2 is described by
                // its first 2.
                r.fewestPlan = describe(Plan(run.plan.begin(), run.plan.begin() + result.stepsTapped));
            }
            continue;
        }
        // A plan none of whose actions found its prop is no more than doing nothing.
        if (result.lastTapTime < 0) continue;
        ++r.waits.plans;
        if (result.outcome == LevelOutcome::NotFinished) {
            ++r.waits.never;
            continue;
        }
        ++(result.failDetected ? r.waits.byDetector : r.waits.byExplosion);
        const double wait = result.gameTime - result.lastTapTime;
        waits.push_back(wait);
        // The second test records the first wait even when it is 0 seconds, which is not greater
        // than the initial longest.
        if (wait > r.waits.longest || r.waits.longestPlan.empty()) {
            r.waits.longest = wait;
            r.waits.longestPlan = describe(run.plan);
        }
    }
    if (!waits.empty()) {
        std::sort(waits.begin(), waits.end());
        const std::size_t n = waits.size();
        // An even count takes the mean of the middle two: waits of 1, 2, 4 and 9 seconds give 3.
        r.waits.median = n % 2 ? waits[n / 2] : (waits[n / 2 - 1] + waits[n / 2]) / 2;
    }
    return r;
}
