/*
 * Works out the server address and the cache paths anew on each call; chosenServer is the only
 * state kept here. An address from either source goes through normalise, and an empty string
 * stands for no server all the way to the fetch addresses.
 */
#include "game/remote/PathHelper.h"

#include <cstdlib>

#include "platform/core/ProcessValues.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"

namespace {
ProcessValue<std::string> chosenServer;

// The address checked and trimmed, or "" when it is not one the game will fetch from.
std::string normalise(std::string url, const char* origin) {
    if (url.empty()) return url;
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        Log::error(std::string(origin) + ": \"" + url +
                   "\" is not an http or https address; no remote server");
        return "";
    }
    while (url.ends_with('/')) url.pop_back();
    // The trailing slashes are gone by now and the paths that urlFor appends begin with one, so
    // the joint has a single slash.
    return url;
}

std::string urlFor(const char* path) {
    std::string base = PathHelper::server();
    return base.empty() ? "" : base + path;
}
}  // namespace

std::filesystem::path PathHelper::CACHE_ROOT_DIRECTORY() { return DataFolder::path(); }

std::filesystem::path PathHelper::CACHE_REMOTE_CONFIG_FILE() {
    return CACHE_ROOT_DIRECTORY() / CACHE_DATA_DIRECTORY / "remote.data";
}

std::filesystem::path PathHelper::CACHE_BANNER_REMOTE_CONFIG_FILE() {
    return CACHE_ROOT_DIRECTORY() / CACHE_DATA_DIRECTORY / "banner_remote.data";
}

void PathHelper::setServer(const std::string& url) { chosenServer = normalise(url, "--config-server"); }

std::string PathHelper::server() {
    // An empty choice, whether never set or refused by normalise, falls through to the environment
    // variable.
    if (!chosenServer->empty()) return chosenServer;
    const char* env = std::getenv(SERVER_VARIABLE);
    return env ? normalise(env, SERVER_VARIABLE) : "";
}

std::string PathHelper::remoteConfigUrl() { return urlFor(REMOTE_CONFIG_PATH); }

std::string PathHelper::bannerConfigUrl() { return urlFor(BANNER_CONFIG_PATH); }
