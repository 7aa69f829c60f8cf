#include "game/remote/NetManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace {
ProcessValue<NetManager*> live{nullptr};
}  // namespace

NetManager& NetManager::Instance() {
    if (!live.get()) {
        GameObject* object = GameObject::create("NetManager");
        SceneManager::dontDestroyOnLoad(object);
        live = object->addComponent<NetManager>();
    }
    return *live.get();
}

void NetManager::onDestroy() {
    if (live.get() == this) live = nullptr;
}

Routine NetManager::loadUrl(std::string url, Finish finish) {
    if (url.empty()) {
        finish(std::nullopt);
        co_return;
    }
    auto request = HttpClient::get(url);
    co_await request;
    if (request->succeeded()) {
        finish(request->text());
        co_return;
    }
    Log::info("fetch " + url + " failed: " + request->error());
    finish(std::nullopt);
}

REGISTER_COMPONENT(NetManager);
