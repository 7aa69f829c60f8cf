#pragma once
// The goals a level, a section and the catalogue are held to, read from the analysis, and the list of
// known misses that a check tolerates while the levels are being redone.
//
// Every level: its recording wins, it is not won without a tap. Every level after the first section:
// no single action at any grid moment wins, no simple order of acting on everything wins, random
// plans win at most 1 in 20, the solution wins at least 9 of 10 jittered samples, the fewest actions
// found is at least 2. Every section: from one level to the next it does not get easier by more than
// a small dip, and its last level is harder than its first. The catalogue: the median solution has
// at least 3 actions.
//
// "Harder" is a lower random win rate or more fewest actions. A small dip is a random win rate at
// most SECTION_DIP above the level before, with no more fewest actions than it: one more winning
// plan in twenty.
#include <optional>
#include <string>
#include <vector>

#include "app/analysis/LevelAnalysis.h"

// One goal missed. `subject` is a level's scene, "section:" and a section's name, or "catalogue".
struct GoalMiss {
    std::string subject;
    std::string goal;
};

// Known misses, one subject and its reason a line ('#' starts a comment).
struct GoalExceptions {
    std::vector<std::pair<std::string, std::string>> entries;
    static GoalExceptions parse(const std::string& text);
    // The reason given for `subject`, if it is listed.
    std::optional<std::string> reason(const std::string& subject) const;
};

class AnalysisGoals {
public:
    static constexpr double RANDOM_WIN_LIMIT = 1.0 / 20;
    static constexpr double JITTER_WIN_FLOOR = 9.0 / 10;
    static constexpr int MIN_ACTIONS = 2;
    static constexpr double MIN_MEDIAN_SOLUTION = 3;
    static constexpr double SECTION_DIP = 1.0 / 20;

    // The goals missed by the levels, and by each section all of whose levels are reported. The
    // catalogue's median is checked when `wholeCatalogue` is set.
    static std::vector<GoalMiss> check(const std::vector<LevelReport>& reports, bool wholeCatalogue);
};
