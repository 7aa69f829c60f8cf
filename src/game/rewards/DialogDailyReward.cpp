/*
 * Builds the tiles and picks the buttons once at start, then turns a click or a finished video
 * into at most one claim per opening. Both routes meet in onClaim(), which looks up the next day
 * and either pays it or hands over to another dialog. claimed_ and a fresh canClaimToday() guard
 * that meeting point.
 */
#include "game/rewards/DialogDailyReward.h"

#include "game/ads/AdsControl.h"
#include "game/characters/DialogManUnlock.h"
#include "game/hints/Hint.h"
#include "game/progression/PrefManager.h"
#include "game/rewards/Coins.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/rewards/RewardBatch.h"
#include "game/ui/DialogController.h"
#include "game/ui/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(DialogDailyReward);

bool DialogDailyReward::isShouldShow() {
    if (!DailyCalendar::canClaimToday()) return false;
    // Before the first claim no video is needed; afterwards the dialog opens by itself only while
    // a rewarded video is ready.
    if (PrefManager::getLastDailyRewardClaim() == 0) return true;
    AdsControl* ads = AdsControl::Instance();
    return ads && ads->GetRewardAvailable();
}

void DialogDailyReward::awake() {
    Dialog::awake();
    AdsControl::subscribe(*this, [this](const std::string& from) { onRewardVideoComplete(from); });
}

void DialogDailyReward::start() {
    Dialog::start();
    const int claimed = DailyCalendar::claimed();
    const bool open = DailyCalendar::canClaimToday();
    for (int i = 0; i < DailyCalendar::DAYS; ++i) {
        const DailyCalendar::Day day = DailyCalendar::day(i);
        const auto type = static_cast<std::size_t>(day.type);
        // The day type is the index into prefabs. A type without a template, or a template without
        // a DailyRewardItem, leaves its tile out; the claim itself does not depend on tiles.
        if (type >= prefabs.size()) continue;
        GameObject* tile = SceneLoader::instantiate(prefabs[type], group.get());
        auto* item = tile ? tile->getComponent<DailyRewardItem>() : nullptr;
        if (!item) continue;
        tile->setName("day" + std::to_string(i + 1));
        using State = DailyRewardItem::State;
        // With 3 days claimed and the next one open, indexes 0 to 2 are claimed, 3 is today and 4
        // to 15 are future. When nothing is open, index 3 shows as future too.
        item->show(i, day.value(),
                   i < claimed            ? State::claimed
                   : i == claimed && open ? State::today
                                          : State::future);
    }
    // open is tested first: day() takes 0 to 15, while claimed() reaches 16 on a complete
    // calendar.
    const bool plain =
        open && (DailyCalendar::day(claimed).type == MAN || DailyCalendar::day(claimed).type == LOTTERY);
    if (btn1) btn1->setActive(open && !plain);
    if (btn2) btn2->setActive(open && plain);
    if (doneTxt) {
        doneTxt->gameObject().setActive(!open);
        LocalizationText::show(*doneTxt, DailyCalendar::isComplete() ? "daily_complete" : "daily_tomorrow");
    }
}

void DialogDailyReward::setButtonsInteractable(bool on) {
    for (Button* button : {claim1.get(), claim2.get(), video.get()})
        if (button) button->interactable = on;
}

void DialogDailyReward::onClaim() {
    // One claim per opening, and only on a later calendar day than the last claim.
    if (claimed_ || !DailyCalendar::canClaimToday()) return;
    // Set before paying, so a second click or a late video reward during the closing delay finds
    // the claim taken, even if midnight passes meanwhile.
    claimed_ = true;
    setButtonsInteractable(false);
    // Read before recordClaim(), which moves claimed() on to the following day.
    const DailyCalendar::Day day = DailyCalendar::day(DailyCalendar::claimed());
    DialogController* presenter = DialogController::instance();
    switch (day.type) {
        case DailyCalendar::MAN:
            // Stored with the claim; the notice then presents the skin it already holds.
            if (RewardBatch::write([&] {
                    PrefManager::unlockMan(day.skin);
                    DailyCalendar::recordClaim();
                }))
                DialogManUnlock::unlockAndShow(day.skin, "s", DialogShow::REPLACE_CURRENT);
            break;
        case DailyCalendar::LOTTERY:
            // The lottery records the day together with the prize of its spin: leaving it unspun
            // leaves the day to claim.
            if (presenter)
                presenter->ShowDialog(DialogType::lottery, DialogShow::REPLACE_CURRENT, "dialyReward");
            break;
        case DailyCalendar::COIN_ADD:
        case DailyCalendar::HINT_ADD: {
            // Despite its name, doubled pays three times: 50 becomes 150.
            const int amount = doubled ? day.amount * 3 : day.amount;
            RewardBatch::write([&] {
                const bool paid = day.type == DailyCalendar::COIN_ADD
                                      ? Coins::updateCoin(amount, "dailyReward")
                                      : Hint::updateHint(amount, "dailyReward");
                // A refused payment leaves the day unrecorded, so it stays claimable.
                if (paid) DailyCalendar::recordClaim();
            });
            Timers::after(*this, CLOSE_DELAY, Clock::Real, [this] { Close(); });
            break;
        }
    }
}

void DialogDailyReward::onRewardVideoComplete(const std::string& from) {
    if (from != "DailyReward" || claimed_ || !DailyCalendar::canClaimToday()) return;
    const auto type = DailyCalendar::day(DailyCalendar::claimed()).type;
    // Skin and lottery days have no video claim, so a reward arriving on one must not trigger
    // onClaim().
    if (type != DailyCalendar::COIN_ADD && type != DailyCalendar::HINT_ADD) return;
    doubled = true;
    onClaim();
}
