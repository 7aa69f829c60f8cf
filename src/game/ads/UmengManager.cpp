#include "game/ads/UmengManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/data/TypeRegistry.h"

namespace {
ProcessValue<UmengManager*> live{nullptr};
}  // namespace

UmengManager* UmengManager::Instance() { return live; }

void UmengManager::awake() {
    if (live.get() && live.get() != this) {
        GameObject::destroy(&gameObject());
        return;
    }
    live = this;
    SceneManager::dontDestroyOnLoad(&gameObject());
}

void UmengManager::onDestroy() {
    if (live.get() == this) live = nullptr;
}

REGISTER_COMPONENT(UmengManager);
