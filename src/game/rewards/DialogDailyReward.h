#pragma once
// The daily-reward calendar: all sixteen days, the claimed ones faded, today's highlighted, the
// later ones plain. Coin and hint days are claimed plainly or tripled for a video ("DailyReward");
// a skin day hands over to the new-skin dialog, a lottery day to the lottery, which records the
// day with the prize it pays. When today's day has been claimed, or all sixteen have, the claim
// buttons give way to a line saying so.
//
// A claim and its reward are written in one store batch, so neither is kept without the other.
#include <string>
#include <vector>

#include "game/rewards/DailyCalendar.h"
#include "game/ui/Dialog.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"

class DialogDailyReward : public Dialog {
public:
    static constexpr int COIN_ADD = DailyCalendar::COIN_ADD;
    static constexpr int HINT_ADD = DailyCalendar::HINT_ADD;
    static constexpr int MAN = DailyCalendar::MAN;
    static constexpr int LOTTERY = DailyCalendar::LOTTERY;
    // A coin or hint day closes this long (real time) after its claim, so the gain is seen.
    static constexpr float CLOSE_DELAY = 0.8f;

    // Coin and hint days (plain claim and video claim), skin and lottery days (plain claim only).
    Ref<GameObject> btn1;
    Ref<GameObject> btn2;
    Ref<Button> claim1;
    Ref<Button> claim2;
    Ref<Button> video;
    // Shown instead of the buttons when nothing can be claimed today.
    Ref<Text> doneTxt;
    Ref<GameObject> group;
    // Tile templates by day type.
    std::vector<std::string> prefabs;
    // Set when the video was watched: the claim pays three times the amount.
    bool doubled = false;

    // Whether the dialog opens by itself (at home and at level start): only before the first claim.
    static bool isShouldShow();

    void awake() override;
    void start() override;
    void onClaim();

    template <class F>
    static void reflect(F& f) {
        Dialog::reflect(f);
        f.field("btn1", &DialogDailyReward::btn1)
            .field("btn2", &DialogDailyReward::btn2)
            .field("claim1", &DialogDailyReward::claim1)
            .field("claim2", &DialogDailyReward::claim2)
            .field("video", &DialogDailyReward::video)
            .field("doneTxt", &DialogDailyReward::doneTxt)
            .field("group", &DialogDailyReward::group)
            .field("prefabs", &DialogDailyReward::prefabs)
            .method("onClaim", &DialogDailyReward::onClaim);
    }

private:
    void onRewardVideoComplete(const std::string& from);
    void setButtonsInteractable(bool on);

    bool claimed_ = false;
};
