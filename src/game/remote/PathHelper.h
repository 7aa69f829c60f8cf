#pragma once
// Where the remote configuration comes from and where its caches live. The server's address is a
// setting: --config-server (setServer), else the environment variable DOUSE_CONFIG_SERVER; with
// neither, the game has no server and the fetch addresses are empty.
#include <filesystem>
#include <string>

class PathHelper {
public:
    static constexpr const char* SERVER_VARIABLE = "DOUSE_CONFIG_SERVER";
    static constexpr const char* REMOTE_CONFIG_PATH = "/tollwick/remote/2_0_0/android/remoteconfig.json";
    static constexpr const char* BANNER_CONFIG_PATH = "/tollwick/remote/2_0_0/android/bannerconfig.txt";
    static constexpr const char* CACHE_DATA_DIRECTORY = "data";

    // The application's persistent data folder.
    static std::filesystem::path CACHE_ROOT_DIRECTORY();
    static std::filesystem::path CACHE_REMOTE_CONFIG_FILE();         // data/remote.data
    static std::filesystem::path CACHE_BANNER_REMOTE_CONFIG_FILE();  // data/banner_remote.data

    // An http(s) address without a trailing "/"; anything else is refused (logged) and leaves none.
    static void setServer(const std::string& url);
    // The server in use ("" for none).
    static std::string server();
    static std::string remoteConfigUrl();  // "" without a server
    static std::string bannerConfigUrl();
};
