/*
 * Keeps a chosen prize in the key-value store until it is paid. owe() writes it as text, owed()
 * reads and checks it, and pay() grants it and clears the record. A single key holds it, so at
 * most one prize is owed, and an earlier one has to be paid before the next owe().
 */
#include "game/rewards/LotteryPrize.h"

#include <charconv>

#include "game/characters/ManStyleManager.h"
#include "game/characters/ManUnlockTipManager.h"
#include "game/hints/Hint.h"
#include "game/progression/PrefManager.h"
#include "game/rewards/Coins.h"
#include "game/rewards/RewardBatch.h"
#include "platform/data/JsonText.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
const std::string OWED_KEY = "LotteryOwedPrize";

std::optional<int> wholeNumber(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "12x" stops early, and an empty or overflowing text
    // reports an error. A minus sign is accepted, so callers check the range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}
}  // namespace

// A skin's value is an id, which may look like a number, so it does not count as an amount.
int LotteryPrize::amount() const { return type == MAN ? 0 : wholeNumber(value).value_or(0); }

std::string LotteryPrize::text() const {
    return std::to_string(segment) + ":" + std::to_string(type) + ":" + value;
}

std::optional<LotteryPrize> LotteryPrize::parse(const std::string& text) {
    // Only the first two colons split the text, so the value may contain more. 500 coins on
    // segment 3 are stored as 3, the type's number and 500.
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const auto segment = wholeNumber(text.substr(0, first));
    const auto type = wholeNumber(text.substr(first + 1, second - first - 1));
    LotteryPrize prize;
    prize.value = text.substr(second + 1);
    // Both numbers are bounded before use, since the cast to Type below would take any number.
    if (!segment || *segment < 0 || *segment >= SEGMENTS || !type || *type < COIN_ADD || *type > MAN)
        return std::nullopt;
    prize.segment = *segment;
    prize.type = static_cast<Type>(*type);
    if (prize.type == MAN) {
        if (!ManStyleManager::instance().isSkin(prize.value)) return std::nullopt;
    } else if (const auto amount = wholeNumber(prize.value); !amount || *amount <= 0) {
        return std::nullopt;
    }
    return prize;
}

void LotteryPrize::owe() const { KeyValueStore::instance().setString(OWED_KEY, text()); }

bool LotteryPrize::pay() const {
    KeyValueStore& store = KeyValueStore::instance();
    return RewardBatch::write([&] {
        if (type == MAN) {
            PrefManager::unlockMan(value);
        } else if (type == HINT_ADD) {
            Hint::updateHint(amount(), "Lottery");
        } else {
            Coins::updateCoin(amount(), "Lottery");
        }
        // Cleared in the batch that pays: done separately, an interruption between the two could
        // pay twice or lose the prize.
        store.deleteKey(OWED_KEY);
    });
}

std::optional<LotteryPrize> LotteryPrize::owed() {
    KeyValueStore& store = KeyValueStore::instance();
    if (!store.hasKey(OWED_KEY)) return std::nullopt;
    const std::string text = store.getString(OWED_KEY);
    if (auto prize = parse(text)) return prize;
    Log::error("the owed lottery prize " + JsonText::quote(text) + " is no prize; it is dropped");
    // Removed so that the same error is not logged at each later reading.
    store.deleteKey(OWED_KEY);
    return std::nullopt;
}

std::optional<LotteryPrize> LotteryPrize::payOwed() {
    std::optional<LotteryPrize> prize = owed();
    // If paying fails the record stays, so a later call can try again.
    if (!prize || !prize->pay()) return std::nullopt;
    // Nothing can present it yet; the next level start does.
    if (ManUnlockTipManager* tips = ManUnlockTipManager::instance(); tips && prize->type == MAN)
        tips->queueNotice(prize->value);
    Log::info("paid the lottery prize " + prize->text() + " owed from an unfinished spin");
    return prize;
}
