#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/hints/HintHelpter.h"
#include "game/progression/DialogStarUnlockTip.h"
#include "game/progression/LevelController.h"
#include "game/progression/LevelItem.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/progression/SectionController.h"
#include "game/progression/SectionItem.h"
#include "game/progression/StoreFixture.h"
#include "game/ui/DialogController.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/MessageManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "support/ResourceOverlay.h"

namespace {
// Shipped level scenes in a catalogue of the test's own: fall has ten levels, the next sections
// three (seesaw opens at 6 stars, balloon at 9, fan at 12, catapult at 15), and "nowhere" names
// levels that do not ship. Eight tiles are more than the section screen shows at once.
const char* const CATALOGUE =
    "{\"unlockStarCount\": 0, \"name\": \"fall\", \"sceneName\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]}\n"
    "{\"unlockStarCount\": 6, \"name\": \"seesaw\", \"sceneName\": [1, 2, 3]}\n"
    "{\"unlockStarCount\": 9, \"name\": \"balloon\", \"sceneName\": [1, 2, 3]}\n"
    "{\"unlockStarCount\": 0, \"name\": \"nowhere\", \"sceneName\": [1, 2]}\n"
    "{\"unlockStarCount\": 12, \"name\": \"fan\", \"sceneName\": [1, 2, 3]}\n"
    "{\"unlockStarCount\": 12, \"name\": \"shower\", \"sceneName\": [1, 2, 3]}\n"
    "{\"unlockStarCount\": 15, \"name\": \"catapult\", \"sceneName\": [1, 2, 99]}\n";
const int FALL = 0, SEESAW = 1, BALLOON = 2, NOWHERE = 3, FAN = 4, CATAPULT = 6;

// The shipped Section and Level screens over that catalogue, reached as a player reaches them.
class SelectionScreensTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Audio::setSilent(true);
        SceneLoader::install();
        const auto shipped = Resources::root() / "LevelConfig";
        overlay.emplace(dir / "resources", std::set<std::string>{"LevelConfig"});
        const auto config = dir / "resources" / "LevelConfig";
        std::filesystem::create_directories(config);
        for (const char* art : {"SectionImg", "LevelImg"})
            std::filesystem::create_directory_symlink(shipped / art, config / art);
        std::ofstream(config / "sectionConfig.txt") << CATALOGUE;
    }
    void TearDown() override {
        StoreFixture::TearDown();
        overlay.reset();
        Audio::setSilent(false);
    }

    // Stars in the store, counted as a win would announce them.
    void win(int section, int levels, int stars) {
        for (int l = 0; l < levels; ++l) PrefManager::setStar(section, l, stars);
        PrefManager::setUnlockLevel(section, levels);
        MessageManager::instance().Publish(MessageManager::STARS_UPDATE, section);
    }
    // Loads a screen and lets it lay out and centre its tiles.
    void open(const std::string& scene) {
        SceneManager::loadScene(scene);
        for (int i = 0; i < 4; ++i) frame();
    }
    template <class T>
    std::vector<T*> tiles() {
        std::vector<T*> out;
        auto* view = GameObject::find("UI/safe/scroll")->getComponent<ScrollView>();
        GameObject& content = view->content->gameObject();
        for (std::size_t i = 0; i < content.childCount(); ++i)
            if (auto* t = content.child(i)->getComponent<T>()) out.push_back(t);
        return out;
    }
    static bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    std::string text(const char* path) { return GameObject::find(path)->getComponent<Text>()->text; }
    // How far the list is scrolled down, and the depth of a tile's centre below the list's top
    // less half the view: the offset that puts the tile mid-view.
    float scrolled() {
        return GameObject::find("UI/safe/scroll/content")->getComponent<RectTransform>()->anchoredPosition.y;
    }
    float centring(GameObject& tile) {
        auto* view = GameObject::find("UI/safe/scroll")->getComponent<RectTransform>();
        return -tile.getComponent<RectTransform>()->anchoredPosition.y - 0.5f * view->rect().height;
    }
    float bottom() {
        auto* view = GameObject::find("UI/safe/scroll")->getComponent<RectTransform>();
        return GameObject::find("UI/safe/scroll/content")->getComponent<RectTransform>()->rect().height -
               view->rect().height;
    }
    Dialog* dialog() { return DialogController::instance()->current.get(); }
    // Lets the cover close and the next scene load.
    std::string sceneAfterCover() {
        engine().advance(1.5);
        return SceneManager::activeSceneName();
    }
    // Frames until `scene` is loaded (at most 3 s).
    void until(const std::string& scene) {
        for (int i = 0; i < 180 && SceneManager::activeSceneName() != scene; ++i) frame();
        ASSERT_EQ(SceneManager::activeSceneName(), scene);
    }

    std::optional<ResourceOverlay> overlay;
};

TEST_F(SelectionScreensTest, SectionTilesOpenByStarsAndShowTheirProgress) {
    open("Section");
    auto sections = tiles<SectionItem>();
    ASSERT_EQ(sections.size(), 7u);
    EXPECT_EQ(text("UI/safe/top/stars/txt"), "0/81");
    // With no stars only the sections asking for none are open, and one whose levels do not ship
    // stays shut even so.
    for (SectionItem* s : sections) EXPECT_EQ(s->unlocked, s->sectionIndex == FALL) << s->sectionIndex;
    EXPECT_TRUE(shown(sections[NOWHERE]->lockObj));
    // Artwork by the section's name; without one the template's picture stays.
    ASSERT_NE(sections[FALL]->sectionImg->overrideSprite, nullptr);
    EXPECT_EQ(sections[FALL]->sectionImg->overrideSprite->path(), "LevelConfig/SectionImg/fall");
    EXPECT_EQ(sections[NOWHERE]->sectionImg->overrideSprite, nullptr);
    EXPECT_EQ(sections[SEESAW]->title->text, "Seesaw");
    EXPECT_EQ(sections[SEESAW]->levelIndex->text, "11-13");

    // Exactly the stars a section asks for open it. Balloon's levels were passed once, but it is
    // still locked: no cleared mark on it.
    win(FALL, 3, 2);
    win(BALLOON, 3, 0);
    open("Section");
    sections = tiles<SectionItem>();
    EXPECT_TRUE(sections[SEESAW]->unlocked);
    EXPECT_FALSE(sections[BALLOON]->unlocked);
    EXPECT_FALSE(shown(sections[BALLOON]->cleared));
    EXPECT_TRUE(shown(sections[BALLOON]->lockObj));
    EXPECT_FALSE(shown(sections[FALL]->cleared));
    EXPECT_EQ(sections[FALL]->progress->text, "6/30");

    win(FALL, 10, 1);
    open("Section");
    sections = tiles<SectionItem>();
    EXPECT_TRUE(shown(sections[FALL]->cleared));
    EXPECT_FALSE(shown(sections[FALL]->lockObj));
    EXPECT_FALSE(shown(sections[SEESAW]->cleared));
}

TEST_F(SelectionScreensTest, EveryTitleIsInTheLanguageChosenBeforeOrWhileTheScreenShows) {
    LocalizationManager& texts = LocalizationManager::Instance();
    texts.setLanguage("Japanese");
    open("Section");
    EXPECT_EQ(tiles<SectionItem>()[SEESAW]->title->text, "シーソー");
    texts.setLanguage("French");
    EXPECT_EQ(tiles<SectionItem>()[SEESAW]->title->text, "Bascule");
    EXPECT_EQ(tiles<SectionItem>()[SEESAW]->levelIndex->text, "11-13");

    LevelManager::sectionIndex = SEESAW;
    open("Level");
    EXPECT_EQ(text("UI/safe/top/title"), "Bascule");
    EXPECT_EQ(tiles<LevelItem>()[1]->txt->text, "Niveau 12");
    texts.setLanguage("Japanese");
    EXPECT_EQ(text("UI/safe/top/title"), "シーソー");
    EXPECT_EQ(tiles<LevelItem>()[1]->txt->text, "ステージ 12");
}

TEST_F(SelectionScreensTest, TheSectionScreenCentresWhereThePlayerContinues) {
    open("Section");
    EXPECT_FLOAT_EQ(scrolled(), 0);  // a new player: the first section, at the top

    // Playing in fan, the fifth tile: it sits mid-view.
    win(FALL, 10, 3);
    win(FAN, 1, 1);
    open("Section");
    EXPECT_EQ(LevelManager::sectionIndex, FAN);
    EXPECT_FLOAT_EQ(scrolled(), centring(tiles<SectionItem>()[FAN]->gameObject()));

    // The whole catalogue passed: the closing tile, as far down as the list goes.
    for (int s = SEESAW; s <= CATAPULT; ++s) win(s, LevelManager::getLevelCount(s), 3);
    open("Section");
    auto* view = GameObject::find("UI/safe/scroll")->getComponent<ScrollView>();
    GameObject& soon = *view->content->gameObject().child(view->content->gameObject().childCount() - 1);
    EXPECT_EQ(soon.getComponent<SectionItem>(), nullptr);
    EXPECT_GT(centring(soon), bottom());
    EXPECT_FLOAT_EQ(scrolled(), bottom());
}

TEST_F(SelectionScreensTest, LevelTilesOpenUpToTheFirstUnwonLevel) {
    PrefManager::setStar(FALL, 0, 3);
    PrefManager::setStar(FALL, 1, 2);
    PrefManager::setUnlockLevel(FALL, 2);
    MessageManager::instance().Publish(MessageManager::STARS_UPDATE, FALL);
    open("Level");
    auto levels = tiles<LevelItem>();
    ASSERT_EQ(levels.size(), 10u);
    for (LevelItem* l : levels) {
        EXPECT_EQ(l->unlocked, l->levelIndex <= 2) << l->levelIndex;
        EXPECT_EQ(shown(l->lockObj), l->levelIndex > 2) << l->levelIndex;
    }
    EXPECT_EQ(levels[4]->txt->text, "Level 5");
    // Two stars: the first two earned, the third empty.
    EXPECT_EQ(levels[1]->starItems[0]->sprite, levels[1]->starOn);
    EXPECT_EQ(levels[1]->starItems[1]->sprite, levels[1]->starOn);
    EXPECT_EQ(levels[1]->starItems[2]->sprite, levels[1]->starOff);
    EXPECT_EQ(text("UI/safe/top/title"), "Fall");
    EXPECT_EQ(text("UI/safe/progress/bar/txt"), "2/10");
    EXPECT_EQ(text("UI/safe/progress/stars/txt"), "5/30");
    // The thumbnail of its own level, or the template's picture without one.
    ASSERT_NE(levels[3]->shortCut->overrideSprite, nullptr);
    EXPECT_EQ(levels[3]->shortCut->overrideSprite->path(), "LevelConfig/LevelImg/fall/4");

    // In a section of the catalogue, a level that does not ship is locked whatever the store says.
    win(FALL, 10, 3);
    LevelManager::sectionIndex = CATAPULT;
    PrefManager::setUnlockLevel(CATAPULT, 3);
    open("Level");
    levels = tiles<LevelItem>();
    EXPECT_TRUE(levels[1]->unlocked);
    EXPECT_FALSE(levels[2]->unlocked);
    EXPECT_EQ(levels[2]->shortCut->overrideSprite, nullptr);
}

TEST_F(SelectionScreensTest, ALevelCountInTheStoreBeyondTheSectionOpensNoMore) {
    struct Case {
        int stored;
        const char* progress;
        float fill;
        int open;  // tiles
    } cases[] = {{57, "10/10", 1.f, 10}, {-4, "0/10", 0.f, 1}, {4, "4/10", 0.4f, 5}};
    for (const Case& c : cases) {
        PrefManager::setUnlockLevel(FALL, c.stored);
        open("Level");
        EXPECT_EQ(text("UI/safe/progress/bar/txt"), c.progress) << c.stored;
        EXPECT_FLOAT_EQ(GameObject::find("UI/safe/progress/bar/fill")->getComponent<Image>()->fillAmount(),
                        c.fill);
        int open = 0;
        for (LevelItem* l : tiles<LevelItem>()) open += l->unlocked;
        EXPECT_EQ(open, c.open) << c.stored;
    }
}

TEST_F(SelectionScreensTest, TheLevelScreenCentresTheHighestOpenLevel) {
    struct Case {
        int unlocked;
        int target;  // tile
    } cases[] = {{0, 0}, {7, 7}, {10, 9}};
    for (const Case& c : cases) {
        PrefManager::setUnlockLevel(FALL, c.unlocked);
        open("Level");
        auto levels = tiles<LevelItem>();
        const float want =
            std::clamp(centring(levels[static_cast<std::size_t>(c.target)]->gameObject()), 0.f, bottom());
        EXPECT_FLOAT_EQ(scrolled(), want) << c.unlocked;
    }
    // Those three are the top, the middle and the bottom of the list.
    EXPECT_FLOAT_EQ(scrolled(), bottom());
}

TEST_F(SelectionScreensTest, TappingATileGoesOnOrSaysWhyNot) {
    win(FALL, 10, 1);  // 10 stars: seesaw is open, balloon (9) too, fan (12) is not
    open("Section");
    auto sections = tiles<SectionItem>();

    // A locked section: the star tip about that section, and the current section stays.
    const int current = LevelManager::sectionIndex;
    ASSERT_TRUE(sections[FAN]->getComponent<Button>()->click());
    frame();
    auto* tip = dynamic_cast<DialogStarUnlockTip*>(dialog());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->unlockStar->text, "12");
    EXPECT_EQ(LevelManager::sectionIndex, current);
    tip->Close();
    engine().advance(0.5);

    // A section without shipped levels does nothing at all.
    sections[NOWHERE]->getComponent<Button>()->click();
    frame();
    EXPECT_EQ(dialog(), nullptr);

    // An open section goes to its levels; there a locked level shows its tip and an open one plays.
    sections[SEESAW]->getComponent<Button>()->click();
    EXPECT_EQ(sceneAfterCover(), "Level");
    EXPECT_EQ(LevelManager::sectionIndex, SEESAW);
    auto levels = tiles<LevelItem>();
    levels[2]->getComponent<Button>()->click();
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->dialogType, DialogType::levelUnlockTip);
    EXPECT_EQ(LevelManager::levelIndex, 0);
    dialog()->Close();
    engine().advance(0.5);
    levels[0]->getComponent<Button>()->click();
    EXPECT_EQ(sceneAfterCover(), "seesaw_1");
}

TEST_F(SelectionScreensTest, TestModeOpensEveryTileThatShips) {
    HintHelpter::openEdit = true;
    LevelManager::sectionIndex = CATAPULT;
    open("Level");
    auto levels = tiles<LevelItem>();
    // The missing level stays shut even here.
    levels[2]->getComponent<Button>()->click();
    frame();
    EXPECT_EQ(SceneManager::activeSceneName(), "Level");
    EXPECT_EQ(dialog(), nullptr);
    levels[1]->getComponent<Button>()->click();
    EXPECT_EQ(sceneAfterCover(), "catapult_2");

    open("Section");
    tiles<SectionItem>()[FAN]->getComponent<Button>()->click();
    EXPECT_EQ(sceneAfterCover(), "Level");
    EXPECT_EQ(LevelManager::sectionIndex, FAN);
}

TEST_F(SelectionScreensTest, PlayingOnIntoALockedSectionShowsTheStarTipOnceAfterADelay) {
    win(FALL, 10, 0);
    LevelManager::sectionIndex = FALL;
    LevelManager::levelIndex = 9;
    open("Level");  // the run's first screen brings the cover
    LevelManager::playNext();
    until("Section");
    engine().advance(0.25);
    EXPECT_FALSE(SectionController::showStarUnlockTip);
    EXPECT_EQ(dialog(), nullptr);
    engine().advance(0.1);
    auto* tip = dynamic_cast<DialogStarUnlockTip*>(dialog());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->unlockStar->text, "6");  // seesaw's, the section after the one he plays in
    tip->Close();
    engine().advance(1);
    open("Section");
    engine().advance(1);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SelectionScreensTest, TheBackKeyLeadsFromLevelsToSectionsToHomeUnlessADialogTakesIt) {
    open("Level");
    Input::pressBack();
    EXPECT_EQ(sceneAfterCover(), "Section");
    // A tip up: the key closes it and the screen stays.
    tiles<SectionItem>()[FAN]->getComponent<Button>()->click();
    frame();
    ASSERT_NE(dialog(), nullptr);
    Input::pressBack();
    EXPECT_EQ(sceneAfterCover(), "Section");
    EXPECT_EQ(dialog(), nullptr);
    Input::pressBack();
    EXPECT_EQ(sceneAfterCover(), "Home");
}
}  // namespace
