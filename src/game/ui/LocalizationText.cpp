/*
 * Composes a widget's text from a key, an optional value and a suffix, and composes it again when
 * the language changes. The language signal, awake and show all end in setLocalizeText, which
 * reads the stored parts afresh.
 */
#include "game/ui/LocalizationText.h"

#include "game/ui/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/widgets/Text.h"

REGISTER_COMPONENT(LocalizationText);

void LocalizationText::awake() {
    LocalizationManager::Instance().onLanguageChanged.add(*this, [this] { setLocalizeText(); });
    setLocalizeText();
}

void LocalizationText::setLocalizeText() {
    auto* text = getComponent<Text>();
    if (!text) return;
    const LocalizationManager& texts = LocalizationManager::Instance();
    text->text =
        (value_ ? texts.getLocalizeStringFormat(key, *value_) : texts.getLocalizeString(key)) + suffix_;
}

void LocalizationText::show(Text& text, std::string key, std::optional<std::string> value,
                            std::string suffix) {
    GameObject& object = text.gameObject();
    auto* localized = object.getComponent<LocalizationText>();
    if (!localized) localized = object.addComponent<LocalizationText>();
    localized->key = std::move(key);
    localized->value_ = std::move(value);
    localized->suffix_ = std::move(suffix);
    // A component that was already there gets no second awake, so the new parts have to be shown
    // here.
    localized->setLocalizeText();
}
