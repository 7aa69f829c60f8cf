#pragma once
// Analyses levels with a pool of worker threads: each level is surveyed, then its plans are played,
// each on whichever worker is free, all in one queue so the workers stay busy to the end.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/analysis/LevelAnalysis.h"

class Analyzer {
public:
    struct Progress {
        int levels = 0, levelsDone = 0;
        std::size_t plans = 0, plansDone = 0;  // plans of the levels surveyed so far
    };

    Analyzer(AnalysisSamples samples, int workers) : samples_(samples), workers_(workers) {}

    // The reports in the order of `scenes`. `onProgress` is called on the calling thread about once a
    // second, and once at the end. Call with the process set up for headless runs (the resources).
    std::vector<LevelReport> run(const std::vector<std::string>& scenes,
                                 const std::function<void(const Progress&)>& onProgress) const;

private:
    AnalysisSamples samples_;
    int workers_;
};
