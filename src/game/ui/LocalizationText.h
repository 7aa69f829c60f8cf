#pragma once
// Puts the text of `key` into the Text widget of its object, again at every language switch.
#include <string>

#include "platform/core/Component.h"

class LocalizationText : public Component {
public:
    std::string key;

    void awake() override;
    void setLocalizeText();

    template <class F>
    static void reflect(F& f) {
        f.field("key", &LocalizationText::key);
    }
};
