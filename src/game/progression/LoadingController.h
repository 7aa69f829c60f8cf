#pragma once
// The loading screen. It checks the stored client version (an update deletes the cached remote
// configuration and converts a 1.0.0 save), then fetches the remote configuration and the banner
// rules; when both have reported, or after TIMEOUT seconds of game time, or at once without a
// network, the player goes on: a new player straight into the first level, everybody else to
// "Home". A fetch that reports after the time-out still refreshes the configuration and its cache
// while the screen exists.
#include <optional>
#include <string>

#include "game/progression/BaseController.h"
#include "platform/widgets/Image.h"

class LoadingController : public BaseController {
public:
    static constexpr float TIMEOUT = 4;
    static constexpr int FRAME_RATE = 60;
    static constexpr const char* HOME_SCENE = "Home";
    // The save format before sections kept their own progress.
    static constexpr const char* LEGACY_VERSION = "1.0.0";

    // Fills as the fetches report and the time-out nears.
    Ref<Image> progress;

    bool isNewUser = false;
    bool isTimeout = false;
    int eventFinishCount = 0;

    void awake() override;
    void start() override;
    void update() override;

    void checkClientUpdate();
    void saveClientVersion();
    void onClientUpdate();
    // Copies a 1.0.0 save's global unlock index and per-level stars into each section's keys.
    void adpatV1_0_0();
    void timeout();
    void complete(bool ignoreCheck);

    template <class F>
    static void reflect(F& f) {
        BaseController::reflect(f);
        f.field("progress", &LoadingController::progress);
    }

private:
    void onRemoteConfig(const std::optional<std::string>& text);
    void onBannerConfig(const std::optional<std::string>& text);
    int fetchesStarted_ = 0;
    double startedAt_ = 0;
    bool completed_ = false;
};
