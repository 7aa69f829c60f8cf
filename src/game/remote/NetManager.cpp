/*
 * Wraps one HTTP GET in a routine that calls finish once on whichever path it ends, with the text
 * or with none.
 */
#include "game/remote/NetManager.h"

#include "platform/core/ServiceSlot.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace {
ServiceSlot<NetManager> live;
}  // namespace

NetManager& NetManager::Instance() {
    if (NetManager* manager = live.get()) return *manager;
    return live.make("NetManager");
}

// Both parameters are taken by value, so the routine has its own copies after the wait.
Routine NetManager::loadUrl(std::string url, Finish finish) {
    if (url.empty()) {
        finish(std::nullopt);
        co_return;
    }
    auto request = HttpClient::get(url, TIMEOUT_SECONDS);
    co_await request;
    if (request->succeeded()) {
        finish(request->text());
        co_return;
    }
    Log::info("fetch " + url + " failed: " + request->error());
    finish(std::nullopt);
}

REGISTER_COMPONENT(NetManager);
