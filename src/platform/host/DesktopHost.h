#pragma once
// The host on the desktop: every request is appended as one JSON line to the request log of this
// run ("host-requests.jsonl" in the data folder), and the SDK's visible parts are simulated by an
// overlay over the whole window. "showVideo" plays a countdown of VIDEO_SECONDS real seconds that
// earns the reward when it ends (closing it first abandons it); "showInsert" shows a brief
// interstitial; "showRateUs" a rating prompt. The video mode (`watch`, `instant`, `skip`) comes from
// setVideoMode, else the environment variable DOUSE_VIDEO_MODE, else `watch`.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/data/FieldTraits.h"
#include "platform/host/HostChannel.h"
#include "platform/widgets/Text.h"

enum class VideoMode { Watch, Instant, Skip };

class HostOverlay;

class DesktopHost : public HostChannel::Host {
public:
    static constexpr float VIDEO_SECONDS = 3.f;
    static constexpr float INSERT_SECONDS = 1.5f;
    static constexpr float RATE_PROMPT_SECONDS = 3.f;
    static constexpr const char* LOG_FILE = "host-requests.jsonl";
    static constexpr const char* MODE_VARIABLE = "DOUSE_VIDEO_MODE";

    // Starts this run's request log afresh.
    DesktopHost();
    ~DesktopHost() override;

    void request(const std::string& operation, const std::vector<std::string>& args,
                 HostChannel::Reply reply) override;

    static void setVideoMode(std::optional<VideoMode> mode);  // none: back to the environment
    static VideoMode videoMode();
    static std::optional<VideoMode> parseVideoMode(std::string_view name);

    static std::filesystem::path logFile();
    // The requests of this run, oldest first: {"op": name, "args": [...]}.
    static Json requests();
    // The desktop host in use, if the channel's host is one.
    static DesktopHost* instance();
    // Delivers the reward of the video on show at once and closes it; false when none is pending.
    bool grantPending();
    bool hasPendingReward() const { return static_cast<bool>(pending_); }
    // The overlay on show, if any.
    HostOverlay* overlay() const { return overlay_.get(); }

private:
    friend class HostOverlay;
    void append(const std::string& operation, const std::vector<std::string>& args);
    void show(std::string kind, float seconds);
    void overlayEnded(HostOverlay& overlay, bool completed);

    HostChannel::Reply pending_;
    Ref<HostOverlay> overlay_;
};

// The simulated SDK screen: a full-window panel over everything with a caption, a countdown and a
// close button ("close"), counting on real time so a stopped game clock does not hold it.
class HostOverlay : public Component {
public:
    std::string kind;  // "video", "interstitial", "rateUs"
    float secondsLeft = 0;
    Ref<Text> countdown;

    void update() override;
    // The close button: ends the overlay early (a video closed early earns nothing).
    void close();

private:
    friend class DesktopHost;
    void end(bool completed);
    void showTime();
    DesktopHost* host_ = nullptr;
    bool ended_ = false;
};
