/*
 * Forwards the game's ad, statistics and rating requests to the host channel by name, and passes
 * the answer to a video request back to the stored callback.
 */
#include "game/ads/ASSDK.h"

#include "platform/core/ServiceSlot.h"
#include "platform/data/TypeRegistry.h"
#include "platform/host/HostChannel.h"
#include "platform/log/Log.h"

namespace {
ServiceSlot<ASSDK> live;
}  // namespace

ASSDK* ASSDK::instance() { return live.get(); }

void ASSDK::awake() {
    // A component that fails to claim the slot leaves its counters alone.
    if (!live.claimForRun(*this)) return;
    showInsertNumber = 1;
    showInsertNumber2 = 0;
    showInsertNumber3 = 0;
}

void ASSDK::showVideo(callBack callBack, const std::string& groud) {
    Log::info("show video ad: " + groud);
    // Stored before the request goes out, so the callback is in place whenever the answer comes.
    cb = std::move(callBack);
    // The handler holds a Ref and checks it, so an answer arriving after the component is gone is
    // dropped.
    HostChannel::call("showVideo", {groud}, [self = Ref<ASSDK>(this)](const std::string& arg) {
        if (auto* sdk = self.get()) sdk->SDKCallBack(arg);
    });
}

void ASSDK::SDKCallBack(const std::string&) {
    if (cb) cb();
}

void ASSDK::showInsert(const std::string& groud) {
    Log::info("show inst ad: " + groud);
    HostChannel::call("showInsert", {groud});
}

void ASSDK::showBanner(const std::string& groud) { HostChannel::call("showBanner", {groud}); }

void ASSDK::upLoadData(const std::string& name, const std::string& number, const std::string& type) {
    HostChannel::call("upLoadData", {name, number, type});
}

void ASSDK::showRateUs() { HostChannel::call("showRateUs", {}); }

REGISTER_COMPONENT(ASSDK);
