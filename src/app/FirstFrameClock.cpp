/*
 * Measures milliseconds from a single start mark and prints them once the window is open and once
 * a named scene is drawn.
 */
#include "app/FirstFrameClock.h"

#include <chrono>
#include <cstdio>

#include "platform/core/SceneManager.h"

namespace {
// A steady clock, so changing the system time cannot distort the figures.
std::chrono::steady_clock::time_point started;
}  // namespace

void FirstFrameClock::start() { started = std::chrono::steady_clock::now(); }

namespace {
double elapsedMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}
}  // namespace

void FirstFrameClock::windowOpen(const std::string& scene) {
    if (scene.empty()) return;
    std::printf("window open after %.1f ms\n", elapsedMs());
    // Flushed at once, so a reader on a pipe gets the line without delay.
    std::fflush(stdout);
}

bool FirstFrameClock::drawn(const std::string& scene) {
    if (scene.empty() || SceneManager::activeSceneName() != scene) return false;
    std::printf("first frame of %s after %.1f ms\n", scene.c_str(), elapsedMs());
    std::fflush(stdout);
    return true;
}
