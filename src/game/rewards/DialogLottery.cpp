#include "game/rewards/DialogLottery.h"

#include <cmath>
#include <optional>
#include <random>
#include <utility>

#include "game/ads/AdsControl.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/progression/PrefManager.h"
#include "game/remote/RemoteConfig.h"
#include "game/rewards/Coins.h"
#include "game/rewards/DailyCalendar.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/rewards/RewardBatch.h"
#include "game/ui/DialogController.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"

REGISTER_COMPONENT(DialogLottery);

namespace {
// The scripted first spins: 700 coins, then 1000.
constexpr std::array<int, DialogLottery::MAX_SPIN_COUNT> SCRIPTED{4, 6};
constexpr float SEGMENT_DEGREES = 360.f / DialogLottery::SEGMENTS;

// Seeded on first use, so every run (and every fresh process of the tests) rolls its own sequence.
ProcessValue<std::optional<std::mt19937>> rolls;

int roll() {
    if (!rolls.get()) rolls = std::mt19937{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 99)(*rolls.get());
}
}  // namespace

int DialogLottery::targetFor(int r) const {
    for (int i = 0; i < SEGMENTS; ++i)
        if (chance[static_cast<std::size_t>(i)] > r) return i;
    return SEGMENTS - 1;
}

int DialogLottery::scriptedTarget(int lotteryCount) {
    return lotteryCount >= 0 && lotteryCount < MAX_SPIN_COUNT
               ? SCRIPTED[static_cast<std::size_t>(lotteryCount)]
               : -1;
}

float DialogLottery::angleFor(int target) {
    return -FULL_TURNS_DEGREES - (SEGMENT_DEGREES * static_cast<float>(target) + SEGMENT_DEGREES / 2);
}

void DialogLottery::awake() {
    Dialog::awake();
    AdsControl::subscribe(*this, [this](const std::string& code) { onRewardVideoComplete(code); });
}

void DialogLottery::start() {
    Dialog::start();
    const bool needsVideo = RemoteConfig::Instance().freePrize_status == 1 && PrefManager::isLotteryUsed() &&
                            from != FROM_DAILY_REWARD;
    if (btnSpin) btnSpin->setActive(!needsVideo);
    if (btnSpin1) btnSpin1->setActive(needsVideo);
    if (btnLater) btnLater->setActive(false);
    // A spin the game did not see to its end is paid before anything else.
    if (const auto owed = LotteryPrize::owed(); owed && owed->pay() && owed->type == MAN)
        DialogManUnlock::unlockAndShow(owed->value, "");
    refreshSkinSegment();
}

void DialogLottery::refreshSkinSegment() {
    constexpr auto s = static_cast<std::size_t>(SKIN_SEGMENT);
    ManStyleManager& skins = ManStyleManager::instance();
    for (const ManConfig* man : skins.getMansByType(ManConfig::TYPE_LOTTERY)) {
        if (ManStyleManager::isUnlocked(man->manID)) continue;
        types[s] = MAN;
        values[s] = man->manID;
        if (skin) skin->sprite = skins.getSkinSprite(ManStyleManager::MAN_SHORTCUT, man->manID);
        return;
    }
    types[s] = COIN_ADD;
    values[s] = std::to_string(ALL_SKINS_OWNED_COINS);
    if (skinObj) skinObj->setActive(false);
    if (replaceObj) replaceObj->setActive(true);
}

void DialogLottery::onRewardVideoComplete(const std::string& code) {
    if (code == "Spin" || code == "SpinAgain") onSpin();
}

LotteryPrize DialogLottery::prizeAt(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return {index, static_cast<LotteryPrize::Type>(types[i]), values[i]};
}

void DialogLottery::onSpin() {
    if (isSpinning()) return;
    // An earlier prize that still could not be paid is not overwritten by a new one.
    if (const auto owed = LotteryPrize::owed(); owed && !owed->pay()) return;
    refreshSkinSegment();
    const int count = PrefManager::getLotteryCount();
    const int scripted = scriptedTarget(count);
    if (!payForSpin(scripted >= 0 ? scripted : targetFor(roll()))) return;
    scriptedFirst_ = count == 0;
    for (GameObject* button : {btnSpin.get(), btnSpin1.get(), btnLater.get()})
        if (button) button->setActive(false);
    const int target = prize_->segment;
    // The full turns are the show: the wheel goes round five times and rests on the target, so it
    // turns by value, not the shortest way.
    if (lottery) {
        GameObject& wheel = *lottery;
        const float from = std::fmod(wheel.transform().localRotation(), 360.f);
        turn_ = Tweens::value(wheel, from, angleFor(target), SPIN_SECONDS,
                              [&wheel](float angle) { wheel.transform().setLocalRotation(angle); })
                    .setEase(Ease::InOutCubic)
                    .onComplete([this, target] { onSpinComplete(target); });
    } else {
        onSpinComplete(target);
    }
    SoundManager::Instance().playSound(SoundManager::Sound::freeprize);
}

bool DialogLottery::payForSpin(int target) {
    const LotteryPrize prize = prizeAt(target);
    const bool kept = RewardBatch::write([&] {
        PrefManager::setLotteryUsed();
        const int count = PrefManager::getLotteryCount();
        if (count < MAX_SPIN_COUNT) PrefManager::setLotteryCount(count + 1);
        if (from == FROM_DAILY_REWARD && DailyCalendar::canClaimToday()) DailyCalendar::recordClaim();
        prize.owe();
    });
    if (kept) prize_ = prize;
    return kept;
}

void DialogLottery::OnBackPressed() {
    if (!isSpinning()) {
        Dialog::OnBackPressed();
        return;
    }
    // Rather than wait for the wheel, it stops on the chosen prize and pays it now.
    turn_.stop(true);
}

void DialogLottery::onDestroy() {
    // Taken away mid-turn: the chosen prize is still paid, plainly.
    if (prize_) prize_->pay();
}

void DialogLottery::onSpinComplete(int index) {
    if (!prize_ || prize_->segment != index) return;
    const LotteryPrize prize = *std::exchange(prize_, std::nullopt);
    // Not kept, it stays owed and the next opening or start pays it.
    if (prize.pay()) {
        present(prize, !scriptedFirst_);
    } else {
        showLater();
    }
}

void DialogLottery::present(const LotteryPrize& prize, bool mayTriple) {
    if (prize.type == MAN) DialogManUnlock::unlockAndShow(prize.value, "");
    if (prize.type == COIN_ADD && mayTriple && prize.amount() >= TRIPLE_FROM) {
        offerTriple(prize.amount());
    } else {
        showLater();
    }
}

void DialogLottery::offerTriple(int coins) {
    DialogController* presenter = DialogController::instance();
    auto* offer =
        presenter ? dynamic_cast<DialogLotteryTripple*>(presenter->GetDialog(DialogType::lotteryTripple, ""))
                  : nullptr;
    if (!offer) {
        showLater();
        return;
    }
    offer->coins = coins;
    // The base was paid with the prize; the video adds the rest.
    Ref<DialogLottery> self(this);
    offer->onResult = [coins, self](int amount) {
        if (amount > coins) Coins::updateCoin(amount - coins, "LotteryTripple");
        if (self) self->showLater();
    };
    presenter->ShowDialog(offer, DialogShow::OVER_CURRENT);
}

void DialogLottery::showLater() {
    if (btnLater) btnLater->setActive(true);
}
