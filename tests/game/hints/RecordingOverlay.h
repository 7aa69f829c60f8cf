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

    // Writes `text` as the recording at resource `path` ("Hints/Release/fall/fall_2") and returns
    // the path.
    std::string write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = overlay_.root() / (path + ".txt");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return path;
    }

private:
    ResourceOverlay overlay_;
};
