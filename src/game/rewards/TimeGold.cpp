/*
 * Derives the gathered coins from the wall clock at each refresh instead of accumulating them:
 * timeStart gives timeUsed, timeUsed gives coinAdd, and the texts, the badge and the effects
 * follow from those. The remote values and the stored period start must be read before the first
 * setValue. A claim refreshes the same state, writes the payment and the new period in one batch,
 * and only then resets the fields and may offer the tripling dialog.
 */
#include "game/rewards/TimeGold.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/Util.h"
#include "game/progression/PrefManager.h"
#include "game/remote/RemoteConfig.h"
#include "game/rewards/Coins.h"
#include "game/rewards/DialogLotteryTripple.h"
#include "game/rewards/RewardBatch.h"
#include "game/ui/DialogController.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/WidgetEffect.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

REGISTER_COMPONENT(TimeGold);

namespace {
constexpr int SECONDS_PER_DAY = 86400;
}

void TimeGold::start() {
    ButtonBase::start();
    // The remote configuration refuses counts and totals the store could not run with.
    const RemoteConfig& remote = RemoteConfig::Instance();
    total_ = remote.timeGold_total;
    count_ = remote.timeGold_count;
    // With a total of 24000 and a count of 24, a period is 3600 seconds or 360 steps, at about
    // 2.78 coins a step. A count above 8640 would leave no whole step in a period, and the step
    // count is a divisor here and in amountAfter.
    maxTime = SECONDS_PER_DAY / count_;
    oneCircleAddCoin =
        static_cast<float>(total_) / static_cast<float>(count_) / static_cast<float>(maxTime / oneCircleTime);
    timeStart = PrefManager::getTimeGoldBeginTime();
    canvasLayer = getCanvasLayers();
    setValue();
}

int TimeGold::getCanvasLayers() const { return WidgetEffect::canvasLayerAbove(gameObject()); }

int TimeGold::amountAfter(int elapsed) const {
    // Rounded up, as the per-step rate times the steps, but in whole numbers: a float rate would
    // make an hour's 1000 coins 1001.
    const std::int64_t steps = std::clamp(elapsed, 0, maxTime) / oneCircleTime;
    const std::int64_t perPeriod = std::int64_t{count_} * (maxTime / oneCircleTime);
    // Adding perPeriod - 1 rounds the division up. With 24000 coins in 24 periods perPeriod is
    // 8640, so 25 seconds are 2 steps and 56639 / 8640 gives 6 coins; a full period gives exactly
    // 1000.
    return static_cast<int>((std::int64_t{total_} * steps + perPeriod - 1) / perPeriod);
}

// The rate is cut to whole coins, so 2.78 asks for 2 and the first step, worth 3, can be claimed.
// The floor of 1 keeps an empty store from being claimed when the rate is below one coin.
int TimeGold::claimThreshold() const { return std::max(1, static_cast<int>(oneCircleAddCoin)); }

std::string TimeGold::valueText(int coins) {
    if (coins < 1000) return std::to_string(coins);
    return std::to_string(coins / 1000) + "." + std::to_string(coins / 100 % 10) + "k";
}

std::string TimeGold::timeText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

void TimeGold::setValue() {
    const double elapsed = Util::GetCurrentTimeInDouble() - timeStart;
    // Not above zero, or not a number (a damaged start), counts as nothing elapsed.
    timeUsed = elapsed > 0 ? std::min(elapsed, static_cast<double>(maxTime)) : 0;
    if (time) {
        time->text = isFull() ? LocalizationManager::Instance().getLocalizeString("full")
                              : timeText(maxTime - static_cast<int>(timeUsed));
    }
    setCoinValue();
    if (claim) claim->setActive(coinAdd >= claimThreshold());
}

void TimeGold::setCoinValue() {
    const int amount = amountAfter(static_cast<int>(timeUsed));
    // coinAdd is 0 after start and after a claim, so the first amount that follows appears without
    // the step effect.
    if (coinAdd != 0 && coinAdd != amount && !isFull()) spawn(particalOne, nullptr);
    if (isFull() && !fullParitcal) spawn(particalFull, &fullParitcal);
    coinAdd = amount;
    if (value) value->text = valueText(amount);
}

void TimeGold::spawn(const std::string& effect, Ref<GameObject>* keep) {
    GameObject* copy = particalAnchor ? WidgetEffect::spawnAt(effect, *particalAnchor) : nullptr;
    if (!copy) return;
    if (auto* particles = copy->getComponent<ParticleSystem>()) particles->sortingOrder += canvasLayer;
    if (keep) *keep = copy;
}

void TimeGold::onClaim() {
    setValue();
    const int coins = coinAdd;
    if (coins < claimThreshold()) return;
    // The coins and the new period are kept together or not at all.
    bool paid = false;
    const bool kept = RewardBatch::write([&] {
        paid = Coins::updateCoin(coins, "timeGold");
        if (paid) PrefManager::setTimeGoldBeginTime();
    });
    // timeStart is still the old one here, so a claim that was not paid or not kept leaves the
    // gathered coins in place.
    if (!paid || !kept) return;
    if (fullParitcal) GameObject::destroy(fullParitcal.get());
    timeStart = PrefManager::getTimeGoldBeginTime();
    coinAdd = 0;
    const int half = total_ / count_ / 2;
    DialogController* presenter = DialogController::instance();
    // Half a period's coins is the least that earns the offer: at 1000 a period, 499 ends here and
    // 500 goes on.
    if (coins < half || !presenter) return;
    auto* offer = dynamic_cast<DialogLotteryTripple*>(presenter->GetDialog(DialogType::lotteryTripple, ""));
    if (!offer) return;
    offer->coins = coins;
    offer->setVideoType("timeGoldTripple");
    offer->onResult = [coins](int amount) {
        // The claim itself is already paid, so only the difference is added: 600 claimed and a
        // result of 1800 add 1200.
        if (amount > coins) Coins::updateCoin(amount - coins, "timeGoldTripple");
    };
    presenter->ShowDialog(offer, DialogShow::OVER_CURRENT);
}
