/*
 * Forwards a statistics event to the host bridge, or logs it and drops it without queuing when
 * there is no bridge.
 */
#include "game/ads/HostStats.h"

#include "game/ads/ASSDK.h"
#include "platform/log/Log.h"

void HostStats::send(const std::string& name, const std::string& number, const std::string& type) {
    if (auto* sdk = ASSDK::instance()) {
        sdk->upLoadData(name, number, type);
        return;
    }
    Log::info("statistics without a host bridge, dropped: " + name + " " + number + " " + type);
}
