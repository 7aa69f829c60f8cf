/*
 * Answers questions about the device through SDL, the list of network interfaces and the screen,
 * and hands web addresses to a separate launcher program. The network answer and the launcher's
 * name sit in process values that the setters replace and later calls read. openURL does not wait
 * for the launcher, so it keeps the child's id and collects finished children when a later address
 * is opened.
 */
#include "platform/device/Device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/core/ProcessValues.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

extern char** environ;

namespace {
ProcessValue<std::string> opener{"xdg-open"};
ProcessValue<std::optional<bool>> toldNetwork;
std::vector<pid_t> launched;

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char, which a byte above 0x7f can be.
    for (auto& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Launchers that have finished are reaped, so none is left a zombie.
void reapLaunched() {
    // With WNOHANG, waitpid gives 0 only while the child still runs. Its id (just reaped) or -1
    // (no such child) both drop the entry.
    std::erase_if(launched, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace

std::string Device::languageName(std::string_view language, std::string_view region) {
    std::string l = lower(language), r = lower(region);
    if (l == "en") return "English";
    if (l == "pt") return "Portuguese";
    if (l == "es") return "Spanish";
    if (l == "de") return "German";
    if (l == "fr") return "French";
    if (l == "ru") return "Russian";
    if (l == "ja") return "Japanese";
    if (l == "ko") return "Korean";
    if (l == "zh") {
        // Both country codes and the script code "hant" count: ("zh", "TW") gives
        // "ChineseTraditional", while an empty region gives "ChineseSimplified".
        bool traditional = r == "tw" || r == "hk" || r == "mo" || r == "hant";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    return "Unknown";
}

std::string Device::systemLanguage() {
    std::string result = "Unknown";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language)
            result = languageName(locales[0].language, locales[0].country ? locales[0].country : "");
        SDL_free(locales);
    }
    return result;
}

Vec2 Device::screenSize() { return Screen::size(); }

bool Device::isNetworkReachable() {
    if (const std::optional<bool>& told = toldNetwork.get()) return *told;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An entry may have no address, so that test must come before sa_family is read.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        int family = i->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

void Device::setNetworkReachable(std::optional<bool> reachable) { toldNetwork = reachable; }

std::string Device::appVersion() { return DOUSE_VERSION; }

bool Device::openURL(std::string_view address) {
    std::string a(address);
    std::string scheme = lower(a.substr(0, a.find(':')));
    bool web = (scheme == "http" || scheme == "https") && a.size() > scheme.size() + 3 &&
               a.compare(scheme.size(), 3, "://") == 0;
    bool printable = std::all_of(a.begin(), a.end(),
                                 [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
    if (!web || !printable) {
        Log::error("not opening the address \"" + a + "\": only http and https addresses open");
        return false;
    }
    reapLaunched();
    std::string program = opener.get();
    char* argv[] = {program.data(), a.data(), nullptr};
    pid_t pid = 0;
    // Success means that the launcher started, not that a page opened.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::error("cannot start " + program + " to open " + a);
        return false;
    }
    launched.push_back(pid);
    return true;
}

void Device::setUrlOpener(std::string program) { opener = std::move(program); }
