// For each level of the catalogue, the CPU time of one headless frame while its recording plays:
// each iteration plays the whole recording and reports the median of its frames.
#include <benchmark/benchmark.h>
#include <time.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/RecordingTools.h"
#include "game/progression/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"

namespace {
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void playLevel(benchmark::State& state, const std::string& scene) {
    auto data = std::filesystem::temp_directory_path() / ("douse-bench-levels-" + std::to_string(::getpid()));
    Log::setStderrEnabled(false);
    for (auto _ : state) {
        ProcessValues::resetAll();
        DataFolder::set(data);
        KeyValueStore::open(DataFolder::file("douse.db"));
        std::vector<double> frames;
        {
            Engine engine;
            SceneLoader::install();
            auto recording = HintBeanList::load(scene);
            if (!recording) {
                state.SkipWithError("no recording");
                break;
            }
            LevelReplay replay(engine, scene, *recording);
            for (int i = 0; i < 60 * 60; ++i) {
                double before = threadCpuSeconds();
                bool going = replay.frame();
                frames.push_back(threadCpuSeconds() - before);
                if (!going) break;
            }
        }
        KeyValueStore::close();
        std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
        state.SetIterationTime(frames[frames.size() / 2]);
        state.counters["frames"] = double(frames.size());
    }
    std::filesystem::remove_all(data);
}

// The levels of the catalogue, in catalogue order. Read from the file itself: registration runs
// before main, when no engine service may be used yet.
std::vector<std::string> catalogueScenes() {
    std::ifstream file(std::string(DOUSE_DEFAULT_DATA_ROOT) + "/LevelConfig/sectionConfig.txt");
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> scenes;
    for (const auto& section : LevelManager::parseCatalogue(text.str()))
        for (int l = 0; l < static_cast<int>(section.sceneName.size()); ++l)
            scenes.push_back(LevelManager::getSceneName(section, l));
    return scenes;
}

[[maybe_unused]] const bool registered = [] {
    for (const std::string& scene : catalogueScenes())
        benchmark::RegisterBenchmark(("BM_LevelFrame/" + scene).c_str(),
                                     [scene](benchmark::State& state) { playLevel(state, scene); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    return true;
}();
}  // namespace
