/*
 * Makes the persistent root when none is held, then starts or stops the music by the stored
 * setting; with enableSound off, the music is left as it is.
 */
#include "game/progression/BaseController.h"

#include "game/progression/PrefManager.h"
#include "game/ui/SoundManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(BaseController);

void BaseController::awake() {
    if (!dontDestroyInstance.get()) dontDestroyInstance = SceneLoader::instantiate(DontDestroy);
    if (enableSound) {
        if (PrefManager::isBgMusiceEnable())
            SoundManager::Instance().playBg();
        else
            SoundManager::Instance().stopBg();
    }
}
