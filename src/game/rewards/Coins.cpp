/*
 * Changes the stored balance in updateCoin and lets the counters on screen catch up by message. A
 * counter reads the balance back when COIN_UPDATE arrives and compares it with coinCount, the
 * number it shows at that moment. start sets that number without animation, and from then on the
 * counting tween moves it.
 */
#include "game/rewards/Coins.h"

#include <cstdint>
#include <limits>

#include "game/progression/PrefManager.h"
#include "game/ui/MessageManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/WidgetEffect.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Tween.h"

REGISTER_COMPONENT(Coins);

namespace {
constexpr float COUNT_SECONDS = 0.3f;
constexpr float PULSE_SCALE = 1.8f;
constexpr float PULSE_GROW = 0.1f;
constexpr float PULSE_SETTLE = 0.05f;
}  // namespace

bool Coins::updateCoin(int updatedCoin, const std::string& from) {
    // Added in 64 bits so that the sum is still exact when it is tested: 2147483647 + 1 gives
    // 2147483648, which is refused instead of wrapping.
    const std::int64_t balance = std::int64_t(PrefManager::getCoin()) + updatedCoin;
    // A negative balance is corrupt data, and a wrapped one would be too.
    if ((updatedCoin < 0 && balance < 0) || balance > std::numeric_limits<int>::max()) {
        Log::error("coins: " + std::to_string(updatedCoin) + " from \"" + from +
                   "\" refused with a balance of " + std::to_string(PrefManager::getCoin()));
        return false;
    }
    // Stored before the message goes out, because onCoinUpdate takes the new balance from
    // PrefManager and not from the message.
    PrefManager::setCoin(static_cast<int>(balance));
    MessageManager::instance().Publish(MessageManager::COIN_UPDATE);
    return true;
}

void Coins::awake() {
    MessageManager::instance().Subscribe(MessageManager::COIN_UPDATE, funsig<>(this, &Coins::onCoinUpdate));
}

void Coins::start() {
    coinCount = PrefManager::getCoin();
    if (coinTxt) coinTxt->text = std::to_string(coinCount);
    // Read once here, so burst keeps using this order for as long as the counter lives.
    layer = getCanvasLayers();
}

void Coins::onCoinUpdate() {
    const int balance = PrefManager::getCoin();
    if (coinCount < balance) {
        SoundManager::Instance().playSound(SoundManager::Sound::coins);
        burst();
        if (GameObject* i = icon.get()) {
            // The shrink is started from the end of the growth so that the two do not run at once;
            // together they take 0.15 s.
            Tweens::scale(*i, {PULSE_SCALE, PULSE_SCALE}, PULSE_GROW).onComplete([i] {
                Tweens::scale(*i, {1, 1}, PULSE_SETTLE);
            });
        }
    }
    showTextEffect(balance);
}

void Coins::burst() {
    GameObject* copy = anchor ? WidgetEffect::spawnAt(effect, *anchor) : nullptr;
    if (!copy) return;
    // One above the canvas layer, so that the particles draw over it. The copy itself and its
    // direct children are raised, not anything nested deeper.
    if (auto* particles = copy->getComponent<ParticleSystem>()) particles->sortingOrder = layer + 1;
    for (std::size_t i = 0; i < copy->childCount(); ++i)
        if (auto* particles = copy->child(i)->getComponent<ParticleSystem>())
            particles->sortingOrder = layer + 1;
}

void Coins::showTextEffect(int end) {
    counting_.stop();  // a count still running gives way to the newer one, from where it stands
    // Each step writes coinCount as well as the text, which is what lets the next count begin at
    // the number on screen.
    counting_ = Tweens::valueInt(gameObject(), coinCount, end, COUNT_SECONDS, [this](int value) {
        coinCount = value;
        if (coinTxt) coinTxt->text = std::to_string(value);
    });
}

int Coins::getCanvasLayers() const { return WidgetEffect::canvasLayerAbove(gameObject()); }
