#include "app/FirstFrameClock.h"

#include <chrono>
#include <cstdio>

#include "platform/core/SceneManager.h"

namespace {
std::chrono::steady_clock::time_point started;
}  // namespace

void FirstFrameClock::start() { started = std::chrono::steady_clock::now(); }

bool FirstFrameClock::drawn(const std::string& scene) {
    if (scene.empty() || SceneManager::activeSceneName() != scene) return false;
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    std::printf("first frame of %s after %.1f ms\n", scene.c_str(), elapsed.count());
    std::fflush(stdout);
    return true;
}
