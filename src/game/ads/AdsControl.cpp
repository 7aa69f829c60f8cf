/*
 * Carries a rewarded-video request from a screen to the host bridge and the reward back to the
 * screens. Both directions meet in videoFrom: ShowRewardVideo reads it to pick the placement
 * group, and callback reads it again when the bridge reports the video complete. Set it before
 * asking. The broadcast gets a copy, so a listener that requests another video meanwhile can't
 * change the code for the listeners after it. Instance depends on awake having claimed the slot.
 */
#include "game/ads/AdsControl.h"

#include <map>

#include "game/ads/ASSDK.h"
#include "platform/core/ServiceSlot.h"
#include "platform/data/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace {
ServiceSlot<AdsControl> _instance;

const std::map<std::string, std::string>& groups() {
    static const std::map<std::string, std::string> table{
        {"DailyReward", "A"}, {"timeGoldTripple", "A"}, {"hint", "B"},
        {"Spin", "C"},        {"SpinAgain", "D"},       {"lotteryTripple", "E"},
        {"Shop", "F"},        {"Promote_manUI", "F"},   {"CollectStar", "G"},
    };
    return table;
}

void openPage(const std::string& url) {
    if (!Device::openURL(url)) Log::error("cannot open " + url);
}
}  // namespace

AdsControl* AdsControl::Instance() { return _instance.get(); }

std::string AdsControl::groupFor(const std::string& from) {
    auto it = groups().find(from);
    return it == groups().end() ? "" : it->second;
}

void AdsControl::subscribe(const Object& screen, std::function<void(const std::string&)> listener) {
    if (auto* ads = Instance()) ads->onRewardVideoComplete.add(screen, std::move(listener));
}

void AdsControl::awake() { _instance.claimForRun(*this); }

void AdsControl::ShowRewardVideo() {
    auto* sdk = ASSDK::instance();
    if (!sdk) {
        Log::error("no host bridge for the video \"" + videoFrom + "\"");
        return;
    }
    // The completion runs later, when this component may be gone, so it goes through a checked Ref
    // and not a bare this.
    sdk->showVideo(
        [self = Ref<AdsControl>(this)] {
            if (auto* ads = self.get()) ads->callback();
        },
        groupFor(videoFrom));
}

bool AdsControl::showRewardVideo(const std::string& from) {
    videoFrom = from;
    ShowRewardVideo();
    return true;
}

// The code read now, not at the request: with two requests out, the latest one's code is raised.
void AdsControl::callback() { onRewardVideoComplete.raise(std::string(videoFrom)); }

void AdsControl::RateMyGame() { openPage(storePage); }

void AdsControl::ShowFB() { openPage(socialPage); }

REGISTER_COMPONENT(AdsControl);
