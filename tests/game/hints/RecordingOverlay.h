#pragma once
// The shipped data with a hints folder of the test's own, where a test writes the recordings it
// plays. It is the resource root while it lives.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ResourceOverlay.h"

class RecordingOverlay {
public:
    explicit RecordingOverlay(const std::filesystem::path& dir) : overlay_(dir / "resources", {"Hints"}) {}

    // Writes `text` as the recording "Hints/Test/<name>" and returns that resource path.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = "Hints/Test/" + name;
        std::filesystem::create_directories(overlay_.root() / "Hints/Test");
        std::ofstream(overlay_.root() / (path + ".txt")) << text;
        return path;
    }

private:
    ResourceOverlay overlay_;
};
