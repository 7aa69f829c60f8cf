#pragma once
// The prize wheel: eight segments picked by weighted chance, except that a player's first two
// spins land on fixed segments. The wheel turns for five seconds and stops on the prize it pays:
// coins, hints, or a lottery skin (1200 coins once all of them are owned). Coin prizes of 500 and
// more are paid, then offered tripled for a video.
//
// A prize the spin has chosen is never lost: it is chosen when the spin starts and stored as owed
// together with the used spin (LotteryPrize), then paid when the wheel stops. The back key during
// the turn stops the wheel on it and pays at once, a dialog taken away mid-turn (a scene change)
// pays it as it goes, and one the game did not see to its end (killed, closed) is paid at the next
// start or opening. Opened by a lottery day of the daily calendar ("dialyReward"), the spin and that
// day's claim are written together, so leaving without a spin leaves the day to claim.
#include <array>
#include <optional>
#include <string>

#include "game/rewards/LotteryPrize.h"
#include "game/ui/Dialog.h"
#include "platform/time/Tween.h"
#include "platform/widgets/Image.h"

class DialogLottery : public Dialog {
public:
    static constexpr int COIN_ADD = LotteryPrize::COIN_ADD;
    static constexpr int HINT_ADD = LotteryPrize::HINT_ADD;
    static constexpr int MAN = LotteryPrize::MAN;
    static constexpr int MAX_SPIN_COUNT = 2;
    static constexpr int SEGMENTS = LotteryPrize::SEGMENTS;
    static constexpr int SKIN_SEGMENT = 7;
    // The coins of the skin segment once every lottery skin is owned.
    static constexpr int ALL_SKINS_OWNED_COINS = 1200;
    // Coin prizes from this amount on are offered tripled.
    static constexpr int TRIPLE_FROM = 500;
    static constexpr float SPIN_SECONDS = 5;
    static constexpr float FULL_TURNS_DEGREES = 1800;
    static constexpr const char* FROM_DAILY_REWARD = "dialyReward";

    Ref<GameObject> btnLater;
    Ref<GameObject> btnSpin;
    Ref<GameObject> btnSpin1;
    Ref<GameObject> lottery;
    Ref<Image> skin;
    Ref<GameObject> skinObj;
    Ref<GameObject> replaceObj;
    std::array<int, SEGMENTS> types{COIN_ADD, COIN_ADD, HINT_ADD, COIN_ADD,
                                    COIN_ADD, HINT_ADD, COIN_ADD, MAN};
    std::array<std::string, SEGMENTS> values{"200", "300", "1", "500", "700", "3", "1000", "0"};
    // Cumulative chances in percent.
    std::array<int, SEGMENTS> chance{10, 25, 35, 50, 65, 73, 88, 100};

    // The segment a roll of 0..99 lands on, and the scripted ones of the first spins.
    int targetFor(int roll) const;
    static int scriptedTarget(int lotteryCount);
    // The wheel's resting angle on a segment: the pointer on its middle, after five full turns.
    static float angleFor(int target);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void OnBackPressed() override;
    void onSpin();
    void onSpinComplete(int index);
    bool isSpinning() const { return prize_.has_value(); }

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("btnLater", &DialogLottery::btnLater)
            .field("btnSpin", &DialogLottery::btnSpin)
            .field("btnSpin1", &DialogLottery::btnSpin1)
            .field("lottery", &DialogLottery::lottery)
            .field("skin", &DialogLottery::skin)
            .field("skinObj", &DialogLottery::skinObj)
            .field("replaceObj", &DialogLottery::replaceObj)
            .method("onSpin", &DialogLottery::onSpin);
    }

private:
    void refreshSkinSegment();
    void onRewardVideoComplete(const std::string& from);
    // The prize of segment `index` as the wheel offers it now.
    LotteryPrize prizeAt(int index) const;
    // Pays for a spin landing on `target`: the spin used, the scripted count, the daily claim and
    // the prize owed, in one batch; false when that could not be kept (nothing spins).
    bool payForSpin(int target);
    // Shows a prize just paid: the new-skin notice, or the offer to triple a coin prize.
    void present(const LotteryPrize& prize, bool mayTriple);
    void offerTriple(int coins);
    void showLater();

    // The prize of the turning wheel, owed until it stops.
    std::optional<LotteryPrize> prize_;
    bool scriptedFirst_ = false;
    TweenRef turn_;
};
