#pragma once
// A fresh engine for every test, with every process-wide value back at its first value, as if the
// test were the first thing a new process ran. The engine is made before the test's own members
// (so they can create objects) and shut down in TearDown, while those members still exist for the
// onDisable/onDestroy calls that shutting down makes.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/ProcessValues.h"

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        ProcessValues::resetAll();
        engine_ = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine_.reset();
        ProcessValues::resetAll();
    }

    Engine& engine() { return *engine_; }
    // One headless frame.
    void frame() { engine_->frame(Engine::HEADLESS_FRAME); }

private:
    std::unique_ptr<Engine> engine_;
};
