#include "game/rewards/DialogLottery.h"

#include <cmath>
#include <optional>
#include <random>

#include "game/ads/AdsControl.h"
#include "game/characters/DialogManUnlock.h"
#include "game/characters/ManStyleManager.h"
#include "game/hints/Hint.h"
#include "game/progression/PrefManager.h"
#include "game/remote/RemoteConfig.h"
#include "game/rewards/Coins.h"
#include "game/rewards/DailyCalendar.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/ui/DialogController.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Animator.h"
#include "platform/store/KeyValueStore.h"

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

void DialogLottery::onSpin() {
    if (isSpinning()) return;
    PrefManager::setLotteryUsed();
    refreshSkinSegment();
    for (GameObject* button : {btnSpin.get(), btnSpin1.get(), btnLater.get()})
        if (button) button->setActive(false);
    const int count = PrefManager::getLotteryCount();
    const int scripted = scriptedTarget(count);
    scriptedFirst_ = count == 0;
    target_ = scripted >= 0 ? scripted : targetFor(roll());
    // The full turns are the show: the wheel goes round five times and rests on the target, so it
    // turns by value, not the shortest way.
    if (lottery) {
        GameObject& wheel = *lottery;
        const float from = std::fmod(wheel.transform().localRotation(), 360.f);
        const int target = target_;
        turn_ = Tweens::value(wheel, from, angleFor(target), SPIN_SECONDS,
                              [&wheel](float angle) { wheel.transform().setLocalRotation(angle); })
                    .setEase(Ease::InOutCubic)
                    .onComplete([this, target] { onSpinComplete(target); });
    } else {
        onSpinComplete(target_);
    }
    SoundManager::Instance().playSound(SoundManager::Sound::freeprize);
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
    if (isSpinning()) pay(target_);
}

void DialogLottery::onSpinComplete(int index) {
    if (!isSpinning()) return;
    const auto i = static_cast<std::size_t>(index);
    const bool tripling = types[i] == COIN_ADD && std::stoi(values[i]) >= TRIPLE_FROM && !scriptedFirst_;
    if (!pay(index)) return;
    if (types[i] == MAN) DialogManUnlock::unlockAndShow(values[i], "");
    if (tripling) {
        offerTriple(std::stoi(values[i]));
    } else {
        showLater();
    }
}

bool DialogLottery::pay(int index) {
    target_ = -1;
    const auto i = static_cast<std::size_t>(index);
    const int type = types[i];
    const std::string& value = values[i];
    bool paid = true;
    const bool kept = KeyValueStore::instance().batch([&] {
        if (type == MAN) {
            PrefManager::unlockMan(value);
        } else if (type == HINT_ADD) {
            Hint::updateHint(std::stoi(value), "Lottery");
        } else {
            paid = Coins::updateCoin(std::stoi(value), "Lottery");
        }
        if (!paid) return;
        const int count = PrefManager::getLotteryCount();
        if (count < MAX_SPIN_COUNT) PrefManager::setLotteryCount(count + 1);
        if (from == FROM_DAILY_REWARD && DailyCalendar::canClaimToday()) DailyCalendar::recordClaim();
    });
    return paid && kept;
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
