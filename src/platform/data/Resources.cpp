/*
 * Finds resource files under one data root and reads them as text or as parsed JSON. Both loaders
 * go through locate, which refuses paths that leave the root, and readFile, which bounds the size.
 * Parsed JSON is kept in a cache for the process, text is read anew on each call, and changing the
 * root empties the cache because its keys do not include the root.
 */
#include "platform/data/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/ProcessValues.h"
#include "platform/data/JsonText.h"
#include "platform/log/Log.h"

namespace {
ProcessValue<std::filesystem::path> dataRoot{DOUSE_DEFAULT_DATA_ROOT};
ProcessValue<std::map<std::string, Json, std::less<>>> jsonCache;

// A resource file read whole; none, and why in `problem`, when it cannot be read. One larger than
// any input may be is refused before it is read.
std::optional<std::string> readFile(const std::filesystem::path& file, const std::string& path,
                                    std::string& problem) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    // When the size cannot be had the check is passed over, and opening the file decides.
    if (!ec && size > JsonText::MAX_BYTES) {
        problem = path + ": " + std::to_string(size) + " bytes is larger than the " +
                  std::to_string(JsonText::MAX_BYTES) + " a file may hold";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the fail bit of `text`, not of `in`, so it gives an empty string and no
    // problem.
    if (!in || in.bad()) {
        problem = path + ": cannot be read";
        return std::nullopt;
    }
    return text.str();
}

bool escapesRoot(std::string_view path) {
    if (path.empty() || path.front() == '/') return true;
    // Whole parts are compared: "a..b" is allowed, while "a/../b" is refused although it would
    // stay inside the root.
    for (auto& part : std::filesystem::path(path))
        if (part == "..") return true;
    return false;
}
}  // namespace

void Resources::setRoot(std::filesystem::path root) {
    dataRoot = std::move(root);
    jsonCache->clear();
}

const std::filesystem::path& Resources::root() { return dataRoot.get(); }

std::optional<std::filesystem::path> Resources::locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) {
    if (escapesRoot(path)) return std::nullopt;
    std::error_code ec;
    for (auto ext : extensions) {
        std::filesystem::path file = dataRoot.get() / (std::string(path) + std::string(ext));
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    auto file = locate(path, {".txt", ".json", ""});
    if (!file) return std::nullopt;
    std::string problem;
    auto text = readFile(*file, std::string(path), problem);
    if (!text) Log::error(problem);
    return text;
}

const Json* Resources::loadJson(std::string_view path) {
    auto& cache = jsonCache.get();
    // Misses and failures are not cached, so a file added or mended later is found by the next
    // call.
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    auto file = locate(path, {".json"});
    if (!file) return nullptr;
    std::string problem;
    auto text = readFile(*file, std::string(path), problem);
    if (!text) throw LoadError(problem);
    Json parsed = JsonText::parse(*text, std::string(path));
    // Map entries do not move when others are added, so the pointer stays good until clearCache or
    // setRoot.
    return &cache.emplace(std::string(path), std::move(parsed)).first->second;
}

void Resources::clearCache() { jsonCache->clear(); }
