#pragma once
// An analysis as a table for people and as JSON for tools.
#include <ostream>
#include <string>
#include <vector>

#include "app/analysis/AnalysisGoals.h"
#include "platform/data/FieldTraits.h"

struct AnalysisRun {
    std::vector<LevelReport> reports;
    std::vector<GoalMiss> misses;
    GoalExceptions exceptions;
    AnalysisSamples samples;
    bool ci = false;

    // The misses that no exception covers.
    std::vector<GoalMiss> unexcused() const;
};

class AnalysisOutput {
public:
    // One row a level, then every goal missed (and whether an exception covers it), then the
    // exceptions that no longer cover anything.
    static void printTable(std::ostream& out, const AnalysisRun& run);
    static Json toJson(const AnalysisRun& run);
};
