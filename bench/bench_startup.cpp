// Start-up: from process start to the first drawn frame of Home for a returning player without a
// network (the program run with --until-scene, headless and, where there is a display, in a
// window), and the work of each scene change a player makes on the way into a level: the load and
// the new scene's first frame drawn, without the cover's animation.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/window/HeadlessCanvas.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

// A data folder whose player has started the game before (the version is stored), so the loading
// screen leads to Home.
const fs::path& returningPlayer() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("douse-bench-startup-" + std::to_string(::getpid()));
        fs::create_directories(d);
        KeyValueStore::open(d / "douse.db");
        KeyValueStore::instance().setString("version", Device::appVersion());
        KeyValueStore::close();
        return d;
    }();
    return dir;
}

// Runs the program to the first frame of `scene`; the wall time from the spawn to its exit, and
// the program's own figure from the start of main.
struct Run {
    double wallMs = -1;
    double ownMs = -1;
    double windowMs = -1;  // when the window was open, from the start of main
};
Run runUntil(const std::string& scene, bool headless) {
    std::vector<std::string> args = {DOUSE_PROGRAM, "--until-scene", scene, "--data-dir",
                                     returningPlayer().string()};
    if (headless) args.insert(args.begin() + 1, "--headless");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {};
    }
    std::string printed;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Run run;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const std::string mark = "first frame of " + scene + " after ";
    if (auto at = printed.find(mark); at != std::string::npos)
        run.ownMs = std::strtod(printed.c_str() + at + mark.size(), nullptr);
    const std::string window = "window open after ";
    if (auto at = printed.find(window); at != std::string::npos)
        run.windowMs = std::strtod(printed.c_str() + at + window.size(), nullptr);
    return run;
}

// Process start to the first drawn frame of `scene` for a returning player. In a window the
// opening picture's 1.5 s and the cover's closing (0.35 s) come before Home by design; the first
// frame of the opening picture is how long the window stays empty, and window_open_ms the part of
// it that is the window's own opening.
void firstFrame(benchmark::State& state, const std::string& scene, bool headless) {
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    double own = 0, window = 0;
    for (auto _ : state) {
        Run run = runUntil(scene, headless);
        if (run.wallMs < 0) {
            state.SkipWithError("the scene was not reached");
            return;
        }
        state.SetIterationTime(run.wallMs / 1000);
        own += run.ownMs;
        window += run.windowMs;
    }
    state.counters["from_main_ms"] = own / double(state.iterations());
    // What opening the window took (SDL, the X connection, the GL driver), from the start of main.
    if (!headless) state.counters["window_open_ms"] = window / double(state.iterations());
}
BENCHMARK_CAPTURE(firstFrame, HomeHeadless, std::string("Home"), true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(firstFrame, OpeningWindowed, std::string("Opening"), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(firstFrame, HomeWindowed, std::string("Home"), false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The way into a level: Home → Section → Level → the first level, and Home's continue straight
// into it. Each iteration comes from the screen before it, so the old scene's teardown counts.
void BM_SceneChange(benchmark::State& state) {
    static const char* const changes[][2] = {{"Splash", "Home"},
                                             {"Home", "Section"},
                                             {"Section", "Level"},
                                             {"Level", "fall_1"},
                                             {"Home", "fall_1"}};
    const std::string from = changes[state.range(0)][0];
    const std::string to = changes[state.range(0)][1];
    state.SetLabel(from + " -> " + to);
    Log::setStderrEnabled(false);
    Engine engine;
    const fs::path store = returningPlayer() / "bench-scene-change.db";
    KeyValueStore::open(store);
    SceneLoader::install();
    if (!SceneLoader::sceneExists(to) || !SceneLoader::sceneExists(from)) {
        state.SkipWithError("that screen does not ship yet");
        KeyValueStore::close();
        return;
    }
    HeadlessCanvas canvas(540, 960);
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::loadScene(from);
        engine.frame(Engine::HEADLESS_FRAME);
        canvas.render();
        state.ResumeTiming();
        SceneManager::loadScene(to);
        engine.frame(Engine::HEADLESS_FRAME);
        canvas.render();
    }
    KeyValueStore::close();
}
BENCHMARK(BM_SceneChange)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
}  // namespace
