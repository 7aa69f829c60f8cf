#pragma once
// The screens on which no banner is shown. The rule text lists one screen per line as
// "width|height" in pixels (characters after a second "|" are ignored); lines are separated by
// carriage returns and/or line feeds. It comes from the banner cache, else the shipped
// "BannerConfig/bannerConfig".
#include <string>
#include <vector>

class BannerConfig {
public:
    struct ScreenWH {
        int width = 0;
        int height = 0;
    };

    std::vector<ScreenWH> data;
    // False on a listed screen, and after a text that did not parse.
    bool isBannerEnabled = false;

    static BannerConfig& Instance();  // made by init() on first use
    // Makes a new live instance from the rule text. A line that is not two integers stops the
    // reading there (logged): the entries before it stay and the banner stays disabled; false then.
    static bool init();
    static bool refresh() { return init(); }
    // A fetched rule text: cached first, then read (so even a text that fails to parse is cached).
    static bool applyFetched(const std::string& text);
    bool canShowBanner() const { return isBannerEnabled; }
};
