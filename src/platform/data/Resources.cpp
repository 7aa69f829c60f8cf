#include "platform/data/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/ProcessValues.h"

namespace {
ProcessValue<std::filesystem::path> dataRoot{DOUSE_DEFAULT_DATA_ROOT};
ProcessValue<std::map<std::string, Json, std::less<>>> jsonCache;

bool escapesRoot(std::string_view path) {
    if (path.empty() || path.front() == '/') return true;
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
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const Json* Resources::loadJson(std::string_view path) {
    auto& cache = jsonCache.get();
    if (auto it = cache.find(path); it != cache.end()) return &it->second;
    auto file = locate(path, {".json"});
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    Json parsed;
    try {
        parsed = Json::parse(in);
    } catch (const Json::exception& e) {
        throw LoadError(std::string(path) + ": invalid JSON: " + e.what());
    }
    return &cache.emplace(std::string(path), std::move(parsed)).first->second;
}

void Resources::clearCache() { jsonCache->clear(); }
