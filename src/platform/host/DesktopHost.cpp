#include "platform/host/DesktopHost.h"

#include <cstdlib>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/time/Time.h"

namespace {
ProcessValue<std::optional<VideoMode>> chosenMode;
}  // namespace

DesktopHost::DesktopHost() {
    std::ofstream fresh(logFile(), std::ios::trunc);
    if (!fresh) Log::error("cannot write the host request log " + logFile().string());
}

DesktopHost::~DesktopHost() {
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
    if (!env || !*env) return VideoMode::Watch;
    if (auto mode = parseVideoMode(env)) return *mode;
    Log::error(std::string(MODE_VARIABLE) + " \"" + env + "\" is not watch, instant or skip; using watch");
    return VideoMode::Watch;
}

DesktopHost* DesktopHost::current() { return dynamic_cast<DesktopHost*>(&HostChannel::host()); }

Json DesktopHost::requests() {
    Json list = Json::array();
    std::ifstream in(logFile());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) list.push_back(Json::parse(line, nullptr, false));
    return list;
}

void DesktopHost::append(const std::string& operation, const std::vector<std::string>& args) {
    std::ofstream out(logFile(), std::ios::app);
    out << Json{{"op", operation}, {"args", args}}.dump() << '\n';
    if (!out) Log::error("cannot write the host request log " + logFile().string());
}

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
        old->ended_ = true;
        GameObject::destroy(&old->gameObject());
    }
    GameObject* object = GameObject::create("HostOverlay");
    SceneManager::dontDestroyOnLoad(object);
    auto* overlay = object->addComponent<HostOverlay>();
    overlay->kind = std::move(kind);
    overlay->secondsLeft = seconds;
    overlay->host_ = this;
    overlay_ = overlay;
}

bool DesktopHost::grantPending() {
    if (!pending_) return false;
    if (auto* overlay = overlay_.get(); overlay && overlay->kind == "video") {
        overlay->end(true);
        return true;
    }
    auto reply = std::move(pending_);
    pending_ = nullptr;
    reply("");
    return true;
}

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
}

void HostOverlay::close() { end(false); }

void HostOverlay::end(bool completed) {
    if (ended_) return;
    ended_ = true;
    GameObject::destroy(&gameObject());
    if (host_) host_->overlayEnded(*this, completed);
}

REGISTER_COMPONENT(HostOverlay);
