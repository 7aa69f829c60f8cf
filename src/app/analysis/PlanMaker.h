#pragma once
// The plans an analysis tries on a level, other than its recorded solution: one action at each
// moment of a grid, every prop in four simple orders, random plans, and the solution with a
// person's unsteady hand. Random plans repeat from run to run: they come from a fixed seed and the
// level's name, so a level gets the same plans alone as in the whole catalogue.
//
// The actions are the survey's: a tap on each prop, and for a movable prop also drags along its
// track (dragDistances), in the grid, the orders and the random plans alike.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/analysis/PlanPlayer.h"

// How many plans of each kind.
struct AnalysisSamples {
    float gridStep = 0.25f;  // single actions at 0, gridStep, ... before gridEnd
    float gridEnd = 10.f;
    int randomPlans = 100;     // random subsets of the props, in random order,
    float randomWindow = 8.f;  // each at a random moment before this
    int jitterSamples = 20;    // the solution with every action moved independently,
    float jitter = 0.15f;      // uniformly within ± this
    std::uint64_t seed = 15;

    // What `--analyze` samples, and the lighter sampling that fits CI's time (`--ci`).
    static AnalysisSamples full() { return {}; }
    static AnalysisSamples ci();
};

enum class PropOrder { TopToBottom, BottomToTop, LeftToRight, RightToLeft };
inline constexpr std::array<PropOrder, 4> ALL_ORDERS = {PropOrder::TopToBottom, PropOrder::BottomToTop,
                                                        PropOrder::LeftToRight, PropOrder::RightToLeft};
const char* orderName(PropOrder order);  // "top to bottom", ...

class PlanMaker {
public:
    static constexpr float ORDER_START = 1.f;
    static constexpr float ORDER_GAP = 0.3f;

    // The drags tried on a movable prop that can travel `towardEnd` along its track toward the
    // track's end and `towardStart` back toward its start: half way and all the way each way,
    // signed as ReplayAction::drag, leaving out what would be no drag (DRAG_DISTANCE or less).
    static std::vector<float> dragDistances(float towardEnd, float towardStart);
    // The moments of the grid.
    static std::vector<float> gridMoments(const AnalysisSamples& samples);
    // Every prop in `order` of its position in the opening frame, ORDER_GAP apart from ORDER_START.
    static Plan inOrder(const LevelSurvey& survey, PropOrder order);
    static std::vector<Plan> randomPlans(const LevelSurvey& survey, const AnalysisSamples& samples);
    static std::vector<Plan> jittered(const LevelSurvey& survey, const Plan& solution,
                                      const AnalysisSamples& samples);
};
