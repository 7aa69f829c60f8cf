#pragma once
// A button that asks for a rewarded video with the code set in the scene (or by the tripling
// dialog), while it is enabled. Its click plays no sound and sends no statistics; uploadData,
// which scene data may bind, sends the code's statistics event.
#include <string>

#include "game/ui/ButtonBase.h"

class ButtonVideo : public ButtonBase {
public:
    std::string VideoFrom;

    // The statistics event of a video code; "" for a code without one.
    static std::string statisticsEvent(const std::string& from);

    void OnClick() override;
    void uploadData();

    template <class F>
    static void reflect(F& f) {
        f.field("VideoFrom", &ButtonVideo::VideoFrom);
        f.method("uploadData", &ButtonVideo::uploadData);
    }
};
