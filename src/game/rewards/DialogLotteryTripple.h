#pragma once
// Offers to triple a coin prize (the lottery's, or the timed gold's) for a rewarded video. Whoever
// opens it has already paid the base amount together with the claim that earned it, so closing it
// in any way (the plain button, the back key, a scene change) loses nothing; the video pays the
// other two thirds. onResult receives the amount the player ends up with: `coins`, or three times.
#include <functional>
#include <string>

#include "game/ads/ButtonVideo.h"
#include "game/ui/Dialog.h"
#include "platform/render/ParticleSystem.h"
#include "platform/widgets/Text.h"

class DialogLotteryTripple : public Dialog {
public:
    static constexpr int FACTOR = 3;

    Ref<Text> coinTxt;
    Ref<ParticleSystem> ps;
    Ref<ButtonVideo> videoBtn;
    std::string videoFrom = "lotteryTripple";
    int coins = 0;
    std::function<void(int amount)> onResult;

    void setVideoType(const std::string& code);
    // The plain claim: bound to its button, and the back key.
    void onClaim();

    void awake() override;
    void start() override;
    void Show() override;
    void OnBackPressed() override { onClaim(); }

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("coinTxt", &DialogLotteryTripple::coinTxt)
            .field("ps", &DialogLotteryTripple::ps)
            .field("videoBtn", &DialogLotteryTripple::videoBtn)
            .method("onClaim", &DialogLotteryTripple::onClaim);
    }

private:
    void onRewardVideoComplete(const std::string& from);
    void finish(int amount);

    bool finished_ = false;
};
