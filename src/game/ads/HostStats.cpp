#include "game/ads/HostStats.h"

#include "platform/log/Log.h"

void HostStats::send(const std::string& name, const std::string& number, const std::string& type) {
    Log::info("statistics: " + name + " " + number + " " + type);
}
