#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No test needs a real sound card or display; SDL's dummy drivers keep the output clean.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // No test touches the real user's data folder, and log lines stay out of the test output
    // (tests that care read them through LogCapture).
    auto data = std::filesystem::temp_directory_path() / ("douse-tests-" + std::to_string(::getpid()));
    DataFolder::set(data);
    Log::setStderrEnabled(std::getenv("DOUSE_TEST_LOG") != nullptr);
    int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return result;
}
