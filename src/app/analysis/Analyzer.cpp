/*
 * Analyses the scenes in parallel: one task surveys each level, then submits a task for every plan
 * it wants played, and the task that delivers the last result writes the level's report. The
 * calling thread only waits and passes on progress.
 */
#include "app/analysis/Analyzer.h"

#include <atomic>
#include <exception>
#include <memory>

#include "app/analysis/WorkerPool.h"
#include "game/progression/LevelManager.h"

std::vector<LevelReport> Analyzer::run(const std::vector<std::string>& scenes,
                                       const std::function<void(const Progress&)>& onProgress) const {
    const PlaySettings settings = PlaySettings::current();
    // Sized up front so that tasks write to their own elements without a lock, and reports keep
    // the order of the scenes.
    std::vector<LevelReport> reports(scenes.size());
    std::vector<std::unique_ptr<LevelAnalysis>> levels(scenes.size());
    std::atomic<int> levelsDone{0};
    std::atomic<std::size_t> plans{0}, plansDone{0};
    const auto progress = [&] {
        return Progress{int(scenes.size()), levelsDone.load(), plans.load(), plansDone.load()};
    };
    {
        WorkerPool pool(workers_);
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            auto place = LevelManager::findScene(scenes[i]);
            const int section = place ? place->first : -1;
            pool.submit([&, i, section] {
                try {
                    levels[i] = std::make_unique<LevelAnalysis>(PlanPlayer::survey(settings, scenes[i]),
                                                                section, samples_);
                } catch (const std::exception& e) {
                    // A failed survey submits no plans, so the report and the done count must be
                    // settled here.
                    reports[i].scene = scenes[i];
                    reports[i].section = section;
                    reports[i].error = e.what();
                    ++levelsDone;
                    return;
                }
                LevelAnalysis* level = levels[i].get();
                plans += level->planCount();
                // The last plan's task writes the report, so a level needs at least one plan.
                // Results arrive from several workers at once, and addResult or addFailure must
                // return true for just one of them.
                for (std::size_t j = 0; j < level->planCount(); ++j)
                    pool.submit([&, i, j, level] {
                        bool last;
                        try {
                            last = level->addResult(j, PlanPlayer::play(settings, level->scene(),
                                                                        level->plan(j), level->limit(j)));
                        } catch (const std::exception& e) {
                            // A plan that throws still counts as a result; otherwise the level
                            // would never be completed.
                            last = level->addFailure(j, e.what());
                        }
                        ++plansDone;
                        if (!last) return;
                        reports[i] = level->report();
                        ++levelsDone;
                    });
            });
        }
        while (!pool.waitFor(std::chrono::seconds(1))) onProgress(progress());
    }
    // The loop reports only after a wait that timed out, so the finished state needs this call.
    onProgress(progress());
    return reports;
}
