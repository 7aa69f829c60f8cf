/*
 * Resolves the data folder and remembers it for the process: set() replaces the choice at any
 * time, while path() fills in the platform default on first use if nothing was chosen.
 */
#include "platform/store/DataFolder.h"

#include <SDL.h>

#include <optional>
#include <system_error>

#include "platform/log/Log.h"

namespace {
std::optional<std::filesystem::path>& chosen() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

// A failure is logged and not thrown, so callers carry on with a folder that may not exist.
void create(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::error("cannot create the data folder " + dir.string() + ": " + ec.message());
}

std::filesystem::path platformDefault() {
    // SDL_GetPrefPath needs no SDL_Init and creates the folder itself.
    if (char* pref = SDL_GetPrefPath("douse", "douse")) {
        // The path takes its own copy before SDL's buffer is freed.
        std::filesystem::path dir(pref);
        SDL_free(pref);
        return dir;
    }
    Log::error(std::string("no per-user data folder (") + SDL_GetError() + "), using ./data");
    std::filesystem::path dir = "data";
    create(dir);
    return dir;
}
}  // namespace

void DataFolder::set(std::filesystem::path dir) {
    create(dir);
    chosen() = std::move(dir);
}

const std::filesystem::path& DataFolder::path() {
    auto& dir = chosen();
    if (!dir) dir = platformDefault();
    return *dir;
}

std::filesystem::path DataFolder::file(std::string_view name) { return path() / name; }
