#pragma once
// Shows the worn skin's sprite for one body part of the man on its object's sprite renderer (the
// man in a level) or image (a figure of him on a screen), from the first frame and again at every
// change of skin.
#include <string>

#include "platform/core/Component.h"

class ManSkin : public Component {
public:
    // The body part's sprite name inside a skin's folder ("head").
    std::string key;

    void awake() override;
    void start() override;
    void onManChange();

    template <class F>
    static void reflect(F& f) {
        f.field("key", &ManSkin::key);
    }
};
