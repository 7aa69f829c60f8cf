/*
 * Runs the analysis from the command line: it resolves the list of names to scenes, has the
 * Analyzer play them on worker threads, checks the goals, then prints the table and writes the
 * JSON. Progress and messages go to stderr, so stdout carries the table alone. The goals are
 * checked only after all reports are in, and the exit code is settled last, so a missed goal still
 * leaves a full table and file behind.
 */
#include "app/analysis/AnalyzeCommand.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "app/analysis/AnalysisOutput.h"
#include "app/analysis/Analyzer.h"
#include "game/progression/LevelManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/log/Log.h"

namespace {
// The scenes that `all`, a section's name or a level's scene stand for, in catalogue order; none
// (and a message) for a word that is none of them.
std::optional<std::vector<std::string>> scenesFor(const std::string& list, std::string& error) {
    std::vector<std::string> scenes;
    const auto add = [&](const std::string& scene) {
        // A scene named twice, say by itself and through its section, is analysed once and keeps
        // its first place in the list.
        if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) scenes.push_back(scene);
    };
    std::istringstream words(list);
    std::string word;
    while (std::getline(words, word, ',')) {
        bool found = false;
        for (int s = 0; s < LevelManager::getSectionCount(); ++s) {
            const LevelManager::Section& section = LevelManager::getSection(s);
            if (word != "all" && word != section.name) continue;
            for (int l = 0; l < int(section.sceneName.size()); ++l) add(LevelManager::getSceneName(s, l));
            found = true;
        }
        // Sections are tried first, so a section's name wins over a scene of the same name. A
        // scene that exists outside the catalogue is accepted too.
        if (!found && SceneLoader::sceneExists(word)) {
            add(word);
            found = true;
        }
        if (!found) {
            error = "no level or section called \"" + word + "\"";
            return std::nullopt;
        }
    }
    return scenes;
}

// On a terminal one line that keeps changing; in a log a line when a level is done, every ten seconds
// at most.
class ProgressLine {
public:
    ProgressLine() : terminal_(isatty(STDERR_FILENO)) {}
    void show(const Analyzer::Progress& p) {
        const auto now = std::chrono::steady_clock::now();
        const bool done = p.levelsDone == p.levels;
        // A log gets a line only if another level is done and ten seconds have passed, but the
        // final state is let through at once. The starting -1 makes the first call count as a
        // change even with no level done.
        if (!terminal_ && !done &&
            (p.levelsDone == shownLevels_ || now - shownAt_ < std::chrono::seconds(10)))
            return;
        shownLevels_ = p.levelsDone;
        shownAt_ = now;
        // On a terminal the carriage return overwrites the previous line, and the newline comes
        // only at the end, so later output starts on a fresh line.
        std::fprintf(stderr, "%sanalysing: %d of %d levels, %zu of %zu plans played%s", terminal_ ? "\r" : "",
                     p.levelsDone, p.levels, p.plansDone, p.plans, terminal_ && !done ? "" : "\n");
        std::fflush(stderr);
    }

private:
    bool terminal_;
    int shownLevels_ = -1;
    std::chrono::steady_clock::time_point shownAt_;
};
}  // namespace

int AnalyzeCommand::run(const Options& options) {
    std::string error;
    auto scenes = scenesFor(options.analyze, error);
    if (!scenes) {
        std::cerr << "douse: " << error << '\n';
        return 2;
    }
    // A run plays thousands of levels; their log lines would drown the table.
    Log::setStderrEnabled(false);
    Log::setFile({});

    AnalysisRun run;
    run.ci = options.ci;
    run.samples = options.ci ? AnalysisSamples::ci() : AnalysisSamples::full();
    // hardware_concurrency() may return 0 when the number is unknown, hence the floor of one
    // worker.
    const int workers =
        options.jobs > 0 ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    std::fprintf(stderr, "analysing levels: %zu, on %d workers, %s sampling\n", scenes->size(), workers,
                 options.ci ? "CI" : "full");
    ProgressLine progress;
    const auto started = std::chrono::steady_clock::now();
    // Blocks until the analysis is over. The callback is called on this thread, so ProgressLine
    // needs no lock.
    run.reports = Analyzer(run.samples, workers).run(*scenes, [&](const auto& p) { progress.show(p); });
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const bool wholeCatalogue = scenesFor("all", error)->size() <= scenes->size();
    run.misses = AnalysisGoals::check(run.reports, wholeCatalogue);
    // Without an exceptions file the text is empty, and every miss counts as unexcused.
    run.exceptions = GoalExceptions::parse(Resources::loadText(EXCEPTIONS).value_or(""));

    AnalysisOutput::printTable(std::cout, run);
    const std::string jsonFile = options.json.empty() ? DEFAULT_JSON : options.json;
    std::ofstream json(jsonFile);
    json << AnalysisOutput::toJson(run).dump(1) << '\n';
    // A stream that failed to open ignores the write and stays failed, so testing once here covers
    // that too. Returning 2 at this point takes precedence over the result of the check.
    if (!json) {
        std::cerr << "douse: could not write " << jsonFile << '\n';
        return 2;
    }
    std::fprintf(stderr, "analysed in %.1f s; wrote %s\n", took, jsonFile.c_str());
    // Missed goals alone do not fail a run; without --check they are only shown.
    if (!options.check) return 0;
    const std::size_t unexcused = run.unexcused().size();
    if (unexcused)
        std::fprintf(stderr, "check: %zu goals missed that the exceptions do not list\n", unexcused);
    return unexcused ? 1 : 0;
}
