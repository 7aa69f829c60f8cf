#include "game/progression/BaseController.h"

#include "game/progression/PrefManager.h"
#include "game/ui/SoundManager.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(BaseController);

namespace {
[[maybe_unused]] const bool rootResets = [] {
    ProcessValues::onReset([] { BaseController::dontDestroyInstance.reset(); });
    return true;
}();
}  // namespace

void BaseController::awake() {
    if (!dontDestroyInstance) dontDestroyInstance = SceneLoader::instantiate(DontDestroy);
    if (enableSound) {
        if (PrefManager::isBgMusiceEnable())
            SoundManager::Instance().playBg();
        else
            SoundManager::Instance().stopBg();
    }
}
