#pragma once
// The plans tried on one level and what they add up to: its report.
#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/analysis/PlanMaker.h"

// How long the losing plans leave a player waiting, from the last action made to the level saying it
// is lost (the fail detector's countdown starts, or the man explodes).
struct LossWaits {
    int plans = 0;  // plans that made an action and did not win
    int byDetector = 0;
    int byExplosion = 0;
    int never = 0;                   // the level had not said so when the plan's time ran out
    double median = 0, longest = 0;  // seconds, over the plans the level told
    std::string longestPlan;         // that plan, to replay it
};

struct LevelReport {
    std::string scene;
    int section = -1;   // in the catalogue; -1 for a scene it does not list
    std::string error;  // why the level could not be analysed; the figures are empty then
    std::vector<std::string> props;

    LevelResult noTap;                    // NO_TAP_SECONDS without an action
    std::optional<LevelResult> solution;  // the recorded solution, if there is one
    int solutionActions = 0;

    int fewestActions = 0;  // among the winning plans found; 0 when none won
    std::string fewestPlan;

    int singleMoments = 0;  // grid moments, each tried on every prop
    struct SingleWin {
        std::string prop;
        float time;
    };
    std::vector<SingleWin> singleWins;

    std::array<LevelOutcome, 4> orders{LevelOutcome::NotFinished, LevelOutcome::NotFinished,
                                       LevelOutcome::NotFinished,
                                       LevelOutcome::NotFinished};  // by ALL_ORDERS

    int randomPlans = 0, randomWins = 0;
    int jitterSamples = 0, jitterWins = 0;

    LossWaits waits;

    double randomWinRate() const { return randomPlans ? double(randomWins) / randomPlans : 0; }
    double jitterWinRate() const { return jitterSamples ? double(jitterWins) / jitterSamples : 0; }
};

// Collects the results of a level's plans (from any thread) and builds its report once they are in.
class LevelAnalysis {
public:
    LevelAnalysis(LevelSurvey survey, int section, const AnalysisSamples& samples);

    std::size_t planCount() const { return runs_.size(); }
    const Plan& plan(std::size_t i) const { return runs_[i].plan; }
    double limit(std::size_t i) const;
    // Stores the result of plan i; true when it was the last one missing.
    bool addResult(std::size_t i, const LevelResult& result);
    // Plan i could not be played; the report says so.
    bool addFailure(std::size_t i, const std::string& what);
    const std::string& scene() const { return survey_.scene; }

    LevelReport report() const;
    // "sprites/board@1.25 balloon of sprites/gen@3.00".
    std::string describe(const Plan& plan) const;

private:
    enum class Kind { NoTap, Solution, Single, Order, Random, Jitter };
    struct Run {
        Kind kind;
        Plan plan;
        int detail = 0;  // Single: the prop's place in the survey; Order: the order's place in ALL_ORDERS
        LevelResult result{};
    };

    LevelSurvey survey_;
    int section_;
    int singleMoments_ = 0;
    std::vector<Run> runs_;
    std::mutex mutex_;
    std::size_t missing_;
    std::string error_;
};
