#pragma once
// A prize of the lottery wheel, owed from the moment its spin is paid for until it is paid. The spin
// chooses it at once and stores it (under "LotteryOwedPrize", with the used spin) before the wheel
// turns, so a game killed or closed mid-turn still owes it: the next start, or the next opening of
// the wheel, pays it. Paying it and clearing what is owed are one store batch, so it arrives once.
//
//     KeyValueStore::instance().batch([&] { PrefManager::setLotteryUsed(); prize.owe(); });
//     ...                              // the wheel turns
//     prize.pay();                     // the coins, hints or skin, and nothing owed any more
#include <optional>
#include <string>

class LotteryPrize {
public:
    enum Type : int { COIN_ADD = 0, HINT_ADD = 1, MAN = 2 };
    static constexpr int SEGMENTS = 8;  // of the wheel

    // The wheel's segment it came from, what it is, and its value: coins, hints, or a skin id.
    int segment = 0;
    Type type = COIN_ADD;
    std::string value;

    // The coins or hints of the prize (0 for a skin).
    int amount() const;

    // Stores this prize as owed. Run it inside the batch that pays for the spin.
    void owe() const;
    // Pays the prize and clears what is owed, in one batch; false when that could not be kept (the
    // prize stays owed). A coin prize past the largest balance is refused by the coins, and dropped.
    bool pay() const;

    // The prize owed, if any. A stored value that is no prize (damaged) is reported and dropped.
    static std::optional<LotteryPrize> owed();
    // Pays the prize owed from a spin whose end the game did not see; the prize paid, if any. A skin's
    // notice waits for the next level start.
    static std::optional<LotteryPrize> payOwed();

    // The stored form, "segment:type:value", and back (none for text that is no prize).
    std::string text() const;
    static std::optional<LotteryPrize> parse(const std::string& text);
};
