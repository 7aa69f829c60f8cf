#pragma once
// A fresh process for one level run: process values of the calling thread's own, set up as a
// headless run is (silent, the given resources and screen), with the player's store replaced by one
// in memory, and a fresh engine with the scene loader. The analyser plays every plan in one.
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ProcessValues.h"

// What a worker thread copies from the process that starts it.
struct PlaySettings {
    std::string resourceRoot;
    int screenWidth = 540;
    int screenHeight = 960;
    // The settings of the calling thread (its resource root and headless screen).
    static PlaySettings current();
};

class IsolatedRun {
public:
    explicit IsolatedRun(const PlaySettings& settings);
    Engine& engine() { return *engine_; }

private:
    ProcessValues::ThreadSet values_;
    std::optional<Engine> engine_;  // made once the values are in place, gone before they go
};
