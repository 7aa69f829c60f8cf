#pragma once
// A resource root in a folder of the test's own: the shipped data, linked folder by folder, less the
// folders a test leaves out to fill with its own (a fixture's copy, or what the code under test
// writes). It becomes the resource root while it lives.
#include <filesystem>
#include <set>
#include <string>

#include "platform/data/Resources.h"

class ResourceOverlay {
public:
    ResourceOverlay(std::filesystem::path root, const std::set<std::string>& without)
        : root_(std::move(root)), shipped_(Resources::root()) {
        std::filesystem::create_directories(root_);
        for (const auto& entry : std::filesystem::directory_iterator(shipped_))
            if (!without.count(entry.path().filename().string()))
                std::filesystem::create_directory_symlink(entry.path(), root_ / entry.path().filename());
        Resources::setRoot(root_);
    }
    ~ResourceOverlay() { Resources::setRoot(shipped_); }
    ResourceOverlay(const ResourceOverlay&) = delete;
    ResourceOverlay& operator=(const ResourceOverlay&) = delete;

    // Copies the folders of `fixture` into the root.
    void copy(const std::filesystem::path& fixture) {
        std::filesystem::copy(fixture, root_, std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_, shipped_;
};
