/*
 * Records each request in a log file and plays the SDK's screens with an overlay built from the
 * game's own widgets. A watched video's reply is parked in pending_ while its overlay counts down;
 * the overlay then reports back through overlayEnded, which calls the reply or drops it. Host and
 * overlay point at each other, and either may go first, so each link is cleared when its target
 * ends. The scene objects exist only while there is an engine, but logging works without one.
 */
#include "platform/host/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/time/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"

namespace {
// Empty means that nothing was chosen, and videoMode falls back to the environment.
ProcessValue<std::optional<VideoMode>> chosenMode;

// Over every dialog of the game.
constexpr int OVERLAY_ORDER = 30000;

RectTransform* element(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
                       Vec2 size) {
    auto* rect = GameObject::create(name, parent)->addComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Text* label(const char* name, GameObject* parent, Vec2 position, Vec2 size, std::string text, int fontSize) {
    auto* t =
        element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size)->gameObject().addComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

// Any kind other than the first two gets the rating text, so a new kind needs its own branch here.
const char* captionOf(const std::string& kind) {
    if (kind == "video") return "Rewarded video\nWatch to the end to earn the reward";
    if (kind == "interstitial") return "Advertisement";
    return "Enjoying Douse?\nRate it in the store";
}
}  // namespace

DesktopHost::DesktopHost() {
    // Opening with trunc is enough to empty the file; nothing is written here.
    std::ofstream fresh(logFile(), std::ios::trunc);
    if (!fresh) Log::error("cannot write the host request log " + logFile().string());
}

DesktopHost::~DesktopHost() {
    // The overlay belongs to the scene and may outlive the host. With host_ cleared, its end skips
    // the call back.
    if (auto* overlay = overlay_.get()) overlay->host_ = nullptr;
}

std::filesystem::path DesktopHost::logFile() { return DataFolder::file(LOG_FILE); }

void DesktopHost::setVideoMode(std::optional<VideoMode> mode) { chosenMode = mode; }

std::optional<VideoMode> DesktopHost::parseVideoMode(std::string_view name) {
    if (name == "watch") return VideoMode::Watch;
    if (name == "instant") return VideoMode::Instant;
    if (name == "skip") return VideoMode::Skip;
    return std::nullopt;
}

VideoMode DesktopHost::videoMode() {
    if (chosenMode.get()) return *chosenMode.get();
    const char* env = std::getenv(MODE_VARIABLE);
    // A variable that is set but empty counts as unset and logs no error.
    if (!env || !*env) return VideoMode::Watch;
    if (auto mode = parseVideoMode(env)) return *mode;
    Log::error(std::string(MODE_VARIABLE) + " \"" + env + "\" is not watch, instant or skip; using watch");
    return VideoMode::Watch;
}

// Asking for the host creates the default one if none is installed. The pointer cast gives null
// when another kind of host is in place.
DesktopHost* DesktopHost::instance() { return dynamic_cast<DesktopHost*>(&HostChannel::host()); }

Json DesktopHost::requests() {
    Json list = Json::array();
    // Made now if not yet: a fresh host starts the log afresh, so no earlier run's lines show.
    if (!instance()) return list;
    std::ifstream in(logFile());
    // The parser is told not to throw, so a line that is not valid JSON is discarded and the rest
    // still load.
    for (std::string line; std::getline(in, line);)
        if (Json request = Json::parse(line, nullptr, false); !request.is_discarded())
            list.push_back(request);
    return list;
}

void DesktopHost::append(const std::string& operation, const std::vector<std::string>& args) {
    std::ofstream out(logFile(), std::ios::app);
    // An indent of -1 keeps the object on one line, which requests() relies on. The replace
    // handler substitutes invalid UTF-8 in an argument, where the default would throw.
    out << Json{{"op", operation}, {"args", args}}.dump(-1, ' ', false, Json::error_handler_t::replace)
        << '\n';
    if (!out) Log::error("cannot write the host request log " + logFile().string());
}

// Logs the request before choosing what to do, so the log is the same in every video mode. Skip
// never calls the reply, Instant calls it before returning, and Watch keeps it for the overlay's
// end. Operations not named here are only logged.
void DesktopHost::request(const std::string& operation, const std::vector<std::string>& args,
                          HostChannel::Reply reply) {
    append(operation, args);
    if (operation == "showVideo") {
        switch (videoMode()) {
            case VideoMode::Skip:
                return;
            case VideoMode::Instant:
                reply("");
                return;
            case VideoMode::Watch:
                // Must be set before show(), which may return without an overlay when there is no
                // engine; grantPending can still deliver the reply then. A reply already waiting
                // is replaced and never called.
                pending_ = std::move(reply);
                show("video", VIDEO_SECONDS);
                return;
        }
    }
    // The SDK shows nothing else over a running video.
    if (overlay_ && overlay_->kind == "video") return;
    if (operation == "showInsert") show("interstitial", INSERT_SECONDS);
    if (operation == "showRateUs") show("rateUs", RATE_PROMPT_SECONDS);
}

void DesktopHost::show(std::string kind, float seconds) {
    if (!Engine::exists()) return;
    if (auto* old = overlay_.get()) {
        // The old overlay is marked ended directly, not through end(), because overlayEnded would
        // take pending_, which by now may hold the new video's reply.
        old->ended_ = true;
        GameObject::destroy(&old->gameObject());
    }
    GameObject* object = GameObject::create("HostOverlay");
    // The overlay has to survive a scene change, or a waiting video would lose the countdown that
    // answers it.
    SceneManager::dontDestroyOnLoad(object);
    object->addComponent<Canvas>()->sortingOrder = OVERLAY_ORDER;
    auto* overlay = object->addComponent<HostOverlay>();
    overlay->kind = std::move(kind);
    overlay->secondsLeft = seconds;
    overlay->host_ = this;
    overlay_ = overlay;

    // A full-window panel that also keeps the pointer from the game below.
    auto* panel =
        element("panel", object, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject().addComponent<Image>();
    // An advertisement hides the game entirely, as a phone's full-screen one does; the rating
    // prompt leaves it dimly in sight.
    panel->color = {0.04f, 0.05f, 0.09f, overlay->kind == "rateUs" ? 0.94f : 1.f};
    label("caption", object, {0, 220}, {960, 300}, captionOf(overlay->kind), 56);
    overlay->countdown = label("countdown", object, {0, -120}, {400, 260}, "", 160);
    auto* close = element("close", object, {1, 1}, {1, 1}, {-110, -110}, {140, 140});
    close->gameObject().addComponent<Image>()->color = {0.3f, 0.32f, 0.38f, 1};
    close->gameObject().addComponent<Button>()->onClick.add(*overlay, [overlay] { overlay->close(); });
    label("label", &close->gameObject(), {0, 0}, {140, 140}, "X", 72);
    // The countdown label was created empty; this fills it without waiting for the first update.
    overlay->showTime();
}

// With a video on show, this ends it as if it had been watched, and overlayEnded delivers the
// reply. Without one, the reply is called directly.
bool DesktopHost::grantPending() {
    if (!pending_) return false;
    if (auto* overlay = overlay_.get(); overlay && overlay->kind == "video") {
        overlay->end(true);
        return true;
    }
    // The reply is taken out and pending_ cleared before the call, so a reply that comes back into
    // the host finds nothing pending. The explicit null is needed because a moved-from
    // std::function has no specified content.
    auto reply = std::move(pending_);
    pending_ = nullptr;
    reply("");
    return true;
}

// Only a video touches pending_. One closed early drops its reply uncalled, so the requester gets
// no result at all, not a failure result.
void DesktopHost::overlayEnded(HostOverlay& overlay, bool completed) {
    if (overlay_.get() == &overlay) overlay_.reset();
    if (overlay.kind != "video") return;
    auto reply = std::move(pending_);
    pending_ = nullptr;
    if (completed && reply) reply("");
}

void HostOverlay::update() {
    secondsLeft -= Time::unscaledDeltaTime();
    if (secondsLeft <= 0) end(true);
    showTime();
}

void HostOverlay::showTime() {
    // Rounding up shows 3 for the whole first second of three. The small margin stops a hair over
    // a whole number from showing the next one: 2.0004 becomes 1.9994 and shows 2. Below zero it
    // shows 0.
    if (auto* t = countdown.get())
        t->text = std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft - 1e-3f, 0.f))));
}

void HostOverlay::close() { end(false); }

void HostOverlay::end(bool completed) {
    // The first ending wins: a close and a countdown running out cannot both report, and a
    // replaced overlay reports nothing.
    if (ended_) return;
    ended_ = true;
    GameObject::destroy(&gameObject());
    if (host_) host_->overlayEnded(*this, completed);
}

REGISTER_COMPONENT(HostOverlay);
