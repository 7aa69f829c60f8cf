#pragma once
// The user's data folder: the store, the log file and the remote configuration caches live here.
#include <filesystem>
#include <string_view>

class DataFolder {
public:
    // --data-dir; creates the folder. Launcher configuration, so a test's reset leaves it alone.
    static void set(std::filesystem::path dir);
    // If never set: the platform's per-user folder for the game, or ./data when there is none.
    static const std::filesystem::path& path();
    static std::filesystem::path file(std::string_view name);  // path() / name
};
