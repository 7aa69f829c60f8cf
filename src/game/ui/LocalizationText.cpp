#include "game/ui/LocalizationText.h"

#include "game/ui/LocalizationManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/widgets/Text.h"

REGISTER_COMPONENT(LocalizationText);

void LocalizationText::awake() {
    LocalizationManager::Instance().onLanguageChanged.add(*this, [this] { setLocalizeText(); });
    setLocalizeText();
}

void LocalizationText::setLocalizeText() {
    if (auto* text = getComponent<Text>())
        text->text = LocalizationManager::Instance().getLocalizeString(key);
}
