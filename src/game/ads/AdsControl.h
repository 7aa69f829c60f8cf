#pragma once
// The one facade through which screens ask for rewarded videos. A screen passes its code ("Spin",
// "hint", ...); the facade maps it to a placement group and asks the bridge; when the reward is
// earned it raises onRewardVideoComplete with the code of the latest request, and each listening
// screen acts only on its own code. The code is the only link between request and reward.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

class AdsControl : public Component {
public:
    // The live facade, or null before the first scene that holds one.
    static AdsControl* Instance();

    std::string videoFrom;
    Signal<const std::string&> onRewardVideoComplete;
    // The pages RateMyGame and ShowFB open (scene data may change them).
    std::string storePage = "https://play.google.com/store/apps/details?id=com.tollwick.douse";
    std::string socialPage = "https://www.facebook.com/tollwick";

    template <class F>
    static void reflect(F& f) {
        f.field("storePage", &AdsControl::storePage);
        f.field("socialPage", &AdsControl::socialPage);
        f.method("RateMyGame", &AdsControl::RateMyGame);
        f.method("ShowFB", &AdsControl::ShowFB);
    }

    // The placement group of a code: exact, case-sensitive; any other code gets "".
    static std::string groupFor(const std::string& from);

    // Subscribes a screen to the reward broadcast of the live facade, for as long as the screen
    // exists; nothing when there is no facade.
    static void subscribe(const Object& screen, std::function<void(const std::string& from)> listener);

    void ShowRewardVideo();
    bool showRewardVideo(const std::string& from);
    void callback();
    void RateMyGame();
    void ShowFB();
    bool GetRewardAvailable() const { return false; }

    void awake() override;
};
