#pragma once
// The timed gold: a coin store that fills with wall-clock time, also while the game is closed, in
// steps of ten seconds up to the amount of one period (a day divided by the remote cycle count).
// It shows the coins gathered and the time left until full, and claims them: a small amount is
// paid at once, a larger one is paid and then offered tripled for a video. Claiming starts a new
// period; its start is the only stored state ("TimeGoldBeginTime"). The button on its own object
// claims.
//
// A clock set back before the period start counts as nothing elapsed, one set far forward as a
// full store, so neither pays twice. The period restart and the payment are written together.
#include <string>

#include "game/ui/ButtonBase.h"
#include "platform/widgets/Text.h"

class TimeGold : public ButtonBase {
public:
    static constexpr int oneCircleTime = 10;

    // The period in seconds, and the coins per step (as a rate: the amounts are counted exactly).
    int maxTime = 0;
    float oneCircleAddCoin = 0;
    Ref<Text> time;
    Ref<Text> value;
    // The claim badge, shown only when something can be claimed.
    Ref<GameObject> claim;
    std::string particalOne;
    std::string particalFull;
    Ref<GameObject> particalAnchor;
    double timeUsed = 0;
    double timeStart = 0;
    int coinAdd = 0;
    Ref<GameObject> fullParitcal;
    int canvasLayer = 0;

    void start() override;
    void update() override { setValue(); }
    void OnClick() override { onClaim(); }
    void onClaim();
    void setValue();
    int getCanvasLayers() const;

    // The coins a store holds after `elapsed` whole seconds of its period.
    int amountAfter(int elapsed) const;
    // The least amount worth a claim.
    int claimThreshold() const;
    // "1.2k" from 1000 on, the plain number below.
    static std::string valueText(int coins);
    // Seconds as "hh:mm:ss".
    static std::string timeText(int seconds);

    template <class F>
    static void reflect(F& f) {
        f.field("time", &TimeGold::time)
            .field("value", &TimeGold::value)
            .field("claim", &TimeGold::claim)
            .field("particalOne", &TimeGold::particalOne)
            .field("particalFull", &TimeGold::particalFull)
            .field("particalAnchor", &TimeGold::particalAnchor)
            .method("onClaim", &TimeGold::onClaim);
    }

private:
    void setCoinValue();
    bool isFull() const { return timeUsed >= maxTime; }
    void spawn(const std::string& effect, Ref<GameObject>* keep);

    // The remote values, as read at the start.
    int total_ = 0;
    int count_ = 1;
};
