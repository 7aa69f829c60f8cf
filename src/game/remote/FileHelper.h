#pragma once
// Whole-file reads and writes for the remote configuration's caches. A write goes to a temporary
// file beside the target and is renamed over it, so a crash never leaves a half-written cache.
#include <filesystem>
#include <optional>
#include <string>

class FileHelper {
public:
    // The whole file, or none when it does not exist, cannot be read or is larger than
    // JsonText::MAX_BYTES (with an error line).
    static std::optional<std::string> readAllText(const std::filesystem::path& path);
    // Makes the folder if needed and replaces the file. A failure is logged ("FileWrite:...") and
    // leaves the previous file as it was; false then.
    static bool WriteAllText(const std::filesystem::path& path, const std::string& content);
    // Deletes the remote configuration cache (the banner cache stays).
    static void DeleteRemoteConfigCacheFile();
};
