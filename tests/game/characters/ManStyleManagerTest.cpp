/*
 * Checks the skin table and the rules on top of it: lookup, promotion swaps, sprite loading,
 * wearing a skin, reading stored choices and the limited promotion. ManStyleManager holds the
 * table and the worn skin for the process, while PrefManager keeps selection, ownership and
 * promotion start in the store. Stored values can therefore be written directly and read back
 * through the manager. ProcessValues::resetAll() brings back the original table and makes the
 * manager read the store afresh, so tests that need a second start call it in between. Changing
 * the skin publishes a message and redraws the figures wearing it.
 */
#include "game/characters/ManStyleManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Util.h"
#include "game/characters/ManSkin.h"
#include "game/progression/PrefManager.h"
#include "game/progression/StoreFixture.h"
#include "game/ui/MessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Image.h"

namespace {
constexpr int NOW = 1766400000;

std::vector<std::string> ids(const std::vector<ManConfig*>& mans) {
    std::vector<std::string> out;
    for (const ManConfig* m : mans) out.push_back(m->manID);
    return out;
}

// Gives the list's size, 40, for an id that is not listed, so a missing skin fails a position
// check instead of passing as some real place.
int positionOf(const std::string& id) {
    const auto order = ManStyleManager::instance().getManOrder();
    return static_cast<int>(std::ranges::find(order, id) - order.begin());
}

class ManStyleManagerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Util::setClock([] { return double(NOW); });
    }
    // Fetched on each use rather than kept, because a test may reset the process-wide values in
    // between.
    ManStyleManager& skins() { return ManStyleManager::instance(); }
};

TEST_F(ManStyleManagerTest, TheTableListsFortySkinsEachOnceInBothOrders) {
    const auto order = skins().getManOrder();
    ASSERT_EQ(order.size(), 40u);
    EXPECT_EQ(order.front(), "0");
    EXPECT_EQ(order[2], "12");
    EXPECT_EQ(order.back(), "39");
    ASSERT_EQ(skins().getManConfig().size(), 40u);
    for (const std::string& id : order) {
        ASSERT_TRUE(skins().getManByID(id)) << id;
        // The stored folder ends in a slash, so a part name can be appended to it directly.
        EXPECT_EQ(skins().styles.at(id), "Man/man" + id + "/");
    }
    // The groups come back in the table's own order, which is not numeric; the checks compare that
    // order as well as the members.
    EXPECT_EQ(ids(skins().getMansByType(ManConfig::TYPE_LEVEL)),
              (std::vector<std::string>{"4", "3", "10", "9"}));
    EXPECT_EQ(ids(skins().getMansByType(ManConfig::TYPE_VIDEO)),
              (std::vector<std::string>{"38", "6", "23", "21"}));
    EXPECT_EQ(ids(skins().getMansByType(ManConfig::TYPE_DAILY)), (std::vector<std::string>{"2", "7", "22"}));
    EXPECT_EQ(ids(skins().getMansByType(ManConfig::TYPE_LOTTERY)),
              (std::vector<std::string>{"28", "24", "29"}));
    EXPECT_EQ(skins().getManByID("19")->unlockValue, 500);
    // Looking up an unknown id gives null, whereas asking for the sprite of an unknown skin
    // throws, as a later test shows.
    EXPECT_EQ(skins().getManByID("40"), nullptr);
}

// Promoting a skin swaps its id with the promoted entry's: the price stays with the entry, the
// display positions swap.
TEST_F(ManStyleManagerTest, PromotingASkinSwapsItWithThePromotedOne) {
    struct Case {
        std::string promote;
        int promotedAt;   // display position of the new promoted skin
        int formerAt;     // display position of "12" afterwards
        int formerType;   // "12"'s unlock type afterwards
        int formerValue;  // and its value
    };
    // Skin 18 sat at position 16 as a coin skin for 4000, so 12 takes over that place, type and
    // price. Skin 16 hands over position 1 and 1000 coins. Naming 12 itself or the unlisted 77
    // changes nothing. Skin 38 shows that other kinds swap too: 12 then unlocks after 10 videos.
    for (const Case& c : std::vector<Case>{{"18", 2, 16, ManConfig::TYPE_COIN, 4000},
                                           {"16", 2, 1, ManConfig::TYPE_COIN, 1000},
                                           {"12", 2, 2, ManConfig::TYPE_PROMOTE, 4000},
                                           {"77", 2, 2, ManConfig::TYPE_PROMOTE, 4000},
                                           {"38", 2, 3, ManConfig::TYPE_VIDEO, 10}}) {
        SCOPED_TRACE(c.promote);
        // Swaps would otherwise pile up from case to case; each one must begin with 12 as the
        // promoted skin. The clock is set again after the reset.
        ProcessValues::resetAll();
        Util::setClock([] { return double(NOW); });
        skins().changePromoteMan(c.promote);
        const std::string promoted = c.promote == "77" ? "12" : c.promote;
        EXPECT_EQ(skins().getPromoteMan()->manID, promoted);
        EXPECT_EQ(skins().getPromoteMan()->unlockValue, 4000);
        EXPECT_EQ(positionOf(promoted), c.promotedAt);
        EXPECT_EQ(positionOf("12"), c.formerAt);
        EXPECT_EQ(skins().getManByID("12")->unlockType, c.formerType);
        EXPECT_EQ(skins().getManByID("12")->unlockValue, c.formerValue);
    }
    // Relies on 38 being the last case: 12 now stands where 38 stood, at the head of the video
    // group.
    EXPECT_EQ(ids(skins().getMansByType(ManConfig::TYPE_VIDEO)),
              (std::vector<std::string>{"12", "6", "23", "21"}));
}

TEST_F(ManStyleManagerTest, AMissingSpriteIsLookedForOnceAndAnUnknownSkinIsAnError) {
    // The root is process-wide, so the original is kept and put back below; the later checks and
    // other tests need the real art.
    const std::filesystem::path shipped = Resources::root();
    const std::filesystem::path dir = this->dir / "resources";
    std::filesystem::create_directories(dir / "Man/man3");
    Resources::setRoot(dir);
    // This first miss is what gets remembered. The file is written only after it, and the same
    // question must still be answered with null.
    EXPECT_EQ(skins().getSkinSprite("cape", "3"), nullptr);
    // Art that appears later is not looked for again in this run.
    std::ofstream(dir / "Man/man3/cape.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10"/></svg>)";
    EXPECT_EQ(skins().getSkinSprite("cape", "3"), nullptr);
    // The same picture under a name not asked for before does load, so the null above comes from
    // the remembered miss and not from art that cannot be decoded.
    std::filesystem::copy_file(dir / "Man/man3/cape.svg", dir / "Man/man3/hood.svg");
    EXPECT_NE(skins().getSkinSprite("hood", "3"), nullptr) << "the fixture's art decodes";
    Resources::setRoot(shipped);

    const Sprite* head = skins().getSkinSprite("head", "7");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->path(), "Man/man7/head");
    // The same pointer comes back, so a sprite that was found is also loaded once and shared.
    EXPECT_EQ(skins().getSkinSprite("head", "7"), head);
    EXPECT_EQ(skins().getSkinSprite(ManStyleManager::MAN_SHORTCUT, "7")->path(), "Man/man7/shortcut");
    EXPECT_THROW(skins().getSkinSprite("head", "40"), std::out_of_range);
}

TEST_F(ManStyleManagerTest, OnlySpritesFromASkinFolderHaveAPartKey) {
    EXPECT_EQ(ManStyleManager::partKey("Man/man0/arm"), "arm");
    EXPECT_EQ(ManStyleManager::partKey("Man/man12/shortcut"), "shortcut");
    // A key is given only if the folder is "man" followed by a number. The effects folder lies
    // under Man too, and "Man/man/head" lacks the number, so both give an empty key and would be
    // left alone by a skin change.
    EXPECT_EQ(ManStyleManager::partKey("Man/effects/fuse"), "");
    EXPECT_EQ(ManStyleManager::partKey("Man/man/head"), "");
    EXPECT_EQ(ManStyleManager::partKey("Props/block"), "");
}

// Every sprite of the man taken from a skin follows the selection at once; the fuse and its
// spark stay as they are.
TEST_F(ManStyleManagerTest, TheManWearsTheSelectedSkinOnEveryPart) {
    // Stored before the prefab is made, so the man has to pick up the selection by himself,
    // without a change being announced.
    PrefManager::setManStyle("5");
    GameObject* man = SceneLoader::instantiate("Prefabs/Man", {0, 0});
    frame();
    // Lists the sprite path of each renderer under the man. One without a sprite adds an empty
    // string, so lists taken before and after a change line up entry by entry.
    auto sprites = [man] {
        std::vector<std::string> paths;
        man->visit([&](GameObject& o) {
            if (auto* sr = o.getComponent<SpriteRenderer>())
                paths.push_back(sr->sprite ? sr->sprite->path() : "");
        });
        return paths;
    };
    const std::vector<std::string> worn = sprites();
    // Arms and legs are separate renderers sharing one sprite, and both of each pair must be
    // dressed.
    EXPECT_EQ(std::ranges::count(worn, "Man/man5/arm"), 2);
    EXPECT_EQ(std::ranges::count(worn, "Man/man5/leg"), 2);
    EXPECT_EQ(std::ranges::count(worn, "Man/man5/head"), 1);
    EXPECT_EQ(std::ranges::count(worn, "Man/man5/body"), 1);
    EXPECT_EQ(std::ranges::count(worn, "Man/effects/fuse"), 1);
    EXPECT_EQ(std::ranges::count(worn, "Man/effects/spark"), 1);

    skins().changeManStyle("21");
    std::vector<std::string> expected = worn;
    // "Man/man5/" is 9 characters long, so "Man/man5/arm" becomes "Man/man21/arm". Paths without
    // that prefix, such as the fuse and the spark, are expected unchanged.
    for (std::string& p : expected)
        if (p.starts_with("Man/man5/")) p = "Man/man21/" + p.substr(9);
    // No frame runs between the change and this check, so the redraw has to happen within
    // changeManStyle() itself.
    EXPECT_EQ(sprites(), expected);
    EXPECT_EQ(PrefManager::getManStyle(), "21");
}

// Home's man is drawn with images, and follows the worn skin the same way.
TEST_F(ManStyleManagerTest, AFigureOnAScreenWearsTheSkinToo) {
    PrefManager::setManStyle("9");
    GameObject* head = GameObject::create("head");
    auto* image = head->addComponent<Image>();
    // The key names the part to show, and is set before the first frame, which is when the skin is
    // expected to be applied.
    head->addComponent<ManSkin>()->key = "head";
    frame();
    EXPECT_EQ(image->sprite->path(), "Man/man9/head");
    skins().changeManStyle("33");
    EXPECT_EQ(image->sprite->path(), "Man/man33/head");
}

TEST_F(ManStyleManagerTest, ChoosingTheWornSkinAgainStillAnnouncesIt) {
    // The subscriber is a plain function pointer made from a lambda without captures, so it can
    // only count in a static. A static outlives the test, hence the reset to 0 for repeated runs.
    static int changes;
    changes = 0;
    MessageManager::instance().Subscribe(MessageManager::MAN_CHANGE, funsig<>(+[] { ++changes; }));
    skins().changeManStyle("0");
    skins().changeManStyle("0");
    EXPECT_EQ(changes, 2);
}

TEST_F(ManStyleManagerTest, AStoredSelectionOrListNamingNoSkinFallsBackKeepingTheRest) {
    PrefManager::setManStyle("77");
    // The empty entry, "banana", 99 and the second 5 are dropped one by one; 0, 5 and 12 stay in
    // their stored order.
    store().setString("unlockedMans", "0.5..banana.99.12.5");
    EXPECT_EQ(skins().manID, "0");
    EXPECT_EQ(ManStyleManager::getUnlockedMans(), (std::vector<std::string>{"0", "5", "12"}));
    EXPECT_TRUE(ManStyleManager::isUnlocked("12"));
    EXPECT_FALSE(ManStyleManager::isUnlocked("banana"));

    ProcessValues::resetAll();
    PrefManager::setManStyle("");
    // The list does not name skin 0, yet it is reported as owned, and first.
    store().setString("unlockedMans", "garbage.7");
    EXPECT_EQ(skins().manID, "0");
    EXPECT_EQ(ManStyleManager::getUnlockedMans(), (std::vector<std::string>{"0", "7"}));
    // Unlocking on top of a damaged list adds the new skin without losing the valid ones.
    PrefManager::unlockMan("9");
    EXPECT_EQ(ManStyleManager::getUnlockedMans(), (std::vector<std::string>{"0", "7", "9"}));
}

TEST_F(ManStyleManagerTest, ThePromotionRunsForThreeDaysFromItsStartAndNeverOnAChangedClock) {
    struct Case {
        const char* what;
        long long startAgo;  // seconds before now at which the promotion began
        bool running;
        int left;
    };
    // The end is inclusive: 259200 seconds after the start the promotion still runs with 0 left,
    // and one second later it is over. A negative startAgo puts the start in the future, which
    // counts as not running, so setting the clock back cannot stretch the offer.
    for (const Case& c : std::vector<Case>{{"just begun", 0, true, 259200},
                                           {"one second to go", 259199, true, 1},
                                           {"its last second", 259200, true, 0},
                                           {"over", 259201, false, 0},
                                           {"begun in the future", -3600, false, 0},
                                           {"far past", 1700000000, false, 0}}) {
        SCOPED_TRACE(c.what);
        // The store takes an int; the latest start used here is NOW + 3600, which still fits.
        store().setInt("ManPromoteBeginTime", static_cast<int>(NOW - c.startAgo));
        EXPECT_EQ(ManStyleManager::isHaveManPromote(), c.running);
        EXPECT_EQ(ManStyleManager::promoteTimeLeft(), c.left);
    }
    // Zero stands for no stored start rather than for a start at time zero.
    store().setInt("ManPromoteBeginTime", 0);
    EXPECT_FALSE(ManStyleManager::isHaveManPromote()) << "never started";

    store().setInt("ManPromoteBeginTime", NOW - 10);
    EXPECT_TRUE(ManStyleManager::isHaveManPromote());
    // Owning the promoted skin ends the promotion at once, although only 10 seconds of it have
    // passed.
    PrefManager::unlockMan("12");
    EXPECT_FALSE(ManStyleManager::isHaveManPromote());
    EXPECT_EQ(ManStyleManager::promoteTimeLeft(), 0);
}
}  // namespace
