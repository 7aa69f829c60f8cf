#pragma once
// Puts the text of `key` into the Text widget of its object, again at every language switch.
#include <optional>
#include <string>

#include "platform/core/Component.h"

class Text;

class LocalizationText : public Component {
public:
    std::string key;

    void awake() override;
    void setLocalizeText();

    // A text the code composes around a key (a tile's "Level 12", a dialog's "Level 5"): `value`
    // fills the keyed text's {0} and `suffix` follows it. The Text's object gets a LocalizationText
    // if it has none, so the text follows a language switch like every keyed text.
    static void show(Text& text, std::string key, std::optional<std::string> value = std::nullopt,
                     std::string suffix = "");

    template <class F>
    static void reflect(F& f) {
        f.field("key", &LocalizationText::key);
    }

private:
    std::optional<std::string> value_;
    std::string suffix_;
};
