#pragma once
// What the game asks of the device and the application.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

class Device {
public:
    // The user's preferred language as an English name: "English", "Portuguese", "Spanish",
    // "German", "French", "Russian", "Japanese", "Korean", "ChineseSimplified",
    // "ChineseTraditional", or "Unknown".
    static std::string systemLanguage();
    // The name for a locale's language code and region ("zh", "TW"): the rule systemLanguage uses.
    static std::string languageName(std::string_view language, std::string_view region);
    // The game area's size in pixels.
    static Vec2 screenSize();
    // Whether the device reports a network: what it was told by setNetworkReachable, else whether
    // some network interface other than loopback is up with an address.
    static bool isNetworkReachable();
    // Makes isNetworkReachable answer `reachable` from now on (the desktop host told to play in
    // airplane mode, a test); nullopt asks the interfaces again.
    static void setNetworkReachable(std::optional<bool> reachable);
    static std::string appVersion();
    // Opens a web address in the system browser. Only http and https addresses are opened, and the
    // address reaches the browser launcher as one argument, never through a shell. False when the
    // address is refused or the launcher cannot start.
    static bool openURL(std::string_view address);
    // The program that opens addresses (xdg-open by default; tests put a recorder here).
    static void setUrlOpener(std::string program);
};
