#pragma once
// The skin catalogue: the forty skins, how each is gained, the order the skin screen lists them
// in, the skin the man wears, and the skins' sprites. The catalogue keeps no progress: what is
// unlocked, the selection and the promotion's start are in the player's store.
//
// The promoted skin comes from the remote configuration at every start-up (changePromoteMan): it
// swaps ids with the table's promoted entry, so prices and unlock ways stay where the table puts
// them and the swap lasts for the run.
#include <map>
#include <string>
#include <vector>

#include "game/characters/ManConfig.h"

class Sprite;

class ManStyleManager {
public:
    static constexpr int SKIN_COUNT = 40;
    static constexpr const char* MAN_SHORTCUT = "shortcut";  // the key of a skin's icon
    static constexpr const char* manPrefix = "Man/man";
    static constexpr const char* DEFAULT_MAN = "0";  // owned from the start
    static constexpr int timePromote = 259200;       // the promotion lasts three days

    // The catalogue of the run, made on first use from the table and the stored selection.
    static ManStyleManager& instance();

    // The skin the man wears; always a skin of the catalogue.
    std::string manID;
    // Skin id → its folder of sprites ("7" → "Man/man7/").
    std::map<std::string, std::string> styles;
    std::vector<ManConfig> typeConfig;
    std::vector<std::string> order;

    // The sprite of body part `key` ("head", or MAN_SHORTCUT for the icon) in skin `ID`; null
    // when the skin has no such sprite. Sprite::load keeps every path it was asked for, a missing
    // one as well, so each sprite is looked for once in the run. An id outside the catalogue is
    // the caller's error (std::out_of_range).
    const Sprite* getSkinSprite(const std::string& key, const std::string& ID) const;
    const Sprite* getSkinSprite(const std::string& key) const { return getSkinSprite(key, manID); }
    // The body-part key of a sprite taken from a skin's folder ("Man/man0/arm" → "arm"); empty
    // for any other sprite (the fuse and the spark belong to no skin).
    static std::string partKey(const std::string& spritePath);

    // Stores the selection and publishes MAN_CHANGE, also when it is already worn. Whether the
    // skin is unlocked is the caller's to check.
    void changeManStyle(const std::string& id);

    // Null when the catalogue has no such skin.
    ManConfig* getManByID(const std::string& id);
    ManConfig* getPromoteMan();
    // The catalogue's own entries of one unlock type, in table order.
    std::vector<ManConfig*> getMansByType(int type);
    std::vector<std::string> getManOrder() const { return order; }
    std::map<std::string, ManConfig*> getManConfig();
    bool isSkin(const std::string& id) const { return styles.contains(id); }

    // The unlocked skins of the store, in unlock order, without the ids that name no skin (a
    // damaged list, or one from an older version) and always with the starting skin first.
    static std::vector<std::string> getUnlockedMans();
    static bool isUnlocked(const std::string& id);

    void changePromoteMan(const std::string& id);
    // Whether the promotion runs: its skin not unlocked yet and its three days not over. A start
    // time in the future (the clock was set back) gives nothing: the promotion is over.
    static bool isHaveManPromote();
    // Seconds left in the promotion, 0 … timePromote; 0 once it is over or the clock is off.
    static int promoteTimeLeft();

    ManStyleManager();
};
