/*
 * Keeps a picture in step with the language: awake subscribes to the language change and sets the
 * picture once itself, because the event is raised only by a later switch.
 */
#include "game/ui/LocalizationImage.h"

#include "game/ui/LocalizationManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/widgets/Image.h"

REGISTER_COMPONENT(LocalizationImage);

void LocalizationImage::awake() {
    LocalizationManager::Instance().onLanguageChanged.add(*this, [this] { setLocalizeImage(); });
    setLocalizeImage();
}

void LocalizationImage::setLocalizeImage() {
    auto* image = getComponent<Image>();
    if (!image) return;
    image->overrideSprite = LocalizationManager::Instance().getLocalizeSprite(key);
    // Without a sprite for this language the widget keeps the size it had.
    if (image->overrideSprite) image->setNativeSize();
}
