#pragma once
// Shows the picture of `key` in the current language ("Localization/Image/<code>/<key>") on the
// Image widget of its object, at its own size, again at every language switch.
#include <string>

#include "platform/core/Component.h"

class LocalizationImage : public Component {
public:
    std::string key;

    void awake() override;
    void setLocalizeImage();

    template <class F>
    static void reflect(F& f) {
        f.field("key", &LocalizationImage::key);
    }
};
