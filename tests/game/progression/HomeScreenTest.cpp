// The home screen as a player meets it: continue, the coin counter with its shop, the settings with
// their switches, languages and test mode, the back key, and the inset of the notched screen.
#include <gtest/gtest.h>

#include <string>

#include "game/ads/AdsControl.h"
#include "game/hints/HintHelpter.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/progression/SceneAnimCoverManager.h"
#include "game/progression/StoreFixture.h"
#include "game/rewards/Coins.h"
#include "game/rewards/DailyCalendar.h"
#include "game/ui/DialogController.h"
#include "game/ui/DialogSetting.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

namespace {
// Cases begin with 120 coins and a finished daily calendar, load Home through showHome(), then act
// by button path with press() or by key with back(). presenter, and with it top(), can be used
// once showHome() has run.
class HomeScreenTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SceneLoader::install();
        PrefManager::setCoin(120);
        // The calendar done, so the daily reward does not open over Home by itself.
        PrefManager::setDailyRewardClaimCount(DailyCalendar::DAYS);
    }
    // Two frames run before the dialog controller is taken from its static accessor. A second call
    // loads Home anew and takes the controller afresh instead of keeping the earlier pointer.
    void showHome() {
        SceneManager::loadScene("Home");
        frame();
        frame();
        presenter = DialogController::instance();
        ASSERT_NE(presenter, nullptr);
    }
    // A button clicked, and the frame after it (a dialog it opens starts there).
    bool press(const std::string& path) {
        GameObject* button = GameObject::find(path);
        // A path that finds no object gives false through the short circuit, and a click the
        // button turns down gives false too; the frame runs either way.
        const bool clicked = button && button->getComponent<Button>()->click();
        frame();
        return clicked;
    }
    Dialog* top() const { return presenter->current.get(); }
    // While the cover animates, the target scene is known by name, so a test can check where play
    // leads without running the level. With no cover, or an idle one, the result is empty.
    std::string requested() const {
        SceneAnimCoverManager* cover = SceneAnimCoverManager::Instance();
        return cover && cover->isAnimating ? cover->sceneName : "";
    }
    // counter is the path of the object that holds the txt child; both must exist, as the lookup
    // results are dereferenced directly.
    static std::string coinText(const std::string& counter) {
        return GameObject::find(counter + "/txt")->getComponent<Text>()->text;
    }
    // One frame handles the key; the further half second gives a dialog time to open or close
    // before the test looks.
    void back() {
        Input::pressBack();
        frame();
        engine().advance(0.5);
    }

    DialogController* presenter = nullptr;
};

TEST_F(HomeScreenTest, PlayContinuesWhereThePlayerStands) {
    PrefManager::setUnlockLevel(0, 3);
    showHome();
    EXPECT_EQ(coinText("UI/safe/shop"), "120");
    // The promotion's entry waits for its offer; the skin, daily, lottery and timed-gold entries are there.
    EXPECT_FALSE(GameObject::find("UI/safe")->findChild("promoteMan")->activeSelf());
    for (const char* entry : {"btn_skin", "btn_dailyReward", "btn_lottery", "timeGold"})
        EXPECT_TRUE(GameObject::find("UI/safe")->findChild(entry)->activeSelf()) << entry;
    // Compared rather than fixed to true, so the check holds with and without a Section scene: the
    // button shows exactly when that scene exists.
    EXPECT_EQ(GameObject::find("UI/safe")->findChild("btn_levels")->activeSelf(),
              SceneLoader::sceneExists("Section"));

    ASSERT_TRUE(press("UI/safe/btn_play"));
    EXPECT_EQ(requested(), LevelManager::getSceneName(0, 3));
}

TEST_F(HomeScreenTest, TheBackKeyAsksBeforeLeavingTheGame) {
    showHome();
    back();
    ASSERT_TRUE(presenter->isTopDialog(DialogType::quit));
    back();  // the dialog takes the key: it closes, and Home asks nothing more
    EXPECT_FALSE(presenter->IsDialogShowing());
    EXPECT_FALSE(engine().quitRequested());

    // The second press closed the question, so a third is needed to open it again; the quit
    // request comes from its button, not from the key.
    back();
    ASSERT_TRUE(press(top()->gameObject().path() + "/panel/btn_quit"));
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(HomeScreenTest, CoinsChangeOnlyThroughUpdateCoinAndEveryCounterFollows) {
    showHome();
    ASSERT_TRUE(press("UI/safe/shop"));
    ASSERT_TRUE(presenter->isTopDialog(DialogType::shop));
    EXPECT_EQ(top()->from, "click");
    const std::string shopCounter = top()->gameObject().path() + "/panel/coins";
    EXPECT_EQ(coinText(shopCounter), "120");

    // Raising both names tells them apart: 120 + 400 = 520, so "Shop" paid once and "Win" paid
    // nothing.
    AdsControl::Instance()->onRewardVideoComplete.raise("Win");  // another screen's video
    AdsControl::Instance()->onRewardVideoComplete.raise("Shop");
    engine().advance(0.5);
    EXPECT_EQ(PrefManager::getCoin(), 520);
    EXPECT_EQ(coinText(shopCounter), "520");
    EXPECT_EQ(coinText("UI/safe/shop"), "520");

    // A spend is refused rather than taken below zero; an exact one empties the purse.
    EXPECT_FALSE(Coins::updateCoin(-521, "unlockMan"));
    EXPECT_EQ(PrefManager::getCoin(), 520);
    EXPECT_TRUE(Coins::updateCoin(-520, "unlockMan"));
    engine().advance(0.5);
    EXPECT_EQ(PrefManager::getCoin(), 0);
    EXPECT_EQ(coinText("UI/safe/shop"), "0");
}

TEST_F(HomeScreenTest, SettingsSwitchAtOnceAndPersist) {
    showHome();
    ASSERT_TRUE(press("UI/safe/btn_settings"));
    auto* settings = dynamic_cast<DialogSetting*>(top());
    ASSERT_NE(settings, nullptr);
    const std::string panel = settings->gameObject().path() + "/panel";

    ASSERT_TRUE(press(panel + "/sound"));
    // Music goes off here and on again below, while sound stays off to the end, so that the last
    // check has a changed setting to find after Home is loaded again.
    ASSERT_TRUE(press(panel + "/music"));
    EXPECT_FALSE(PrefManager::isSoundEnable());
    EXPECT_FALSE(PrefManager::isBgMusiceEnable());
    EXPECT_EQ(settings->sound->overrideSprite, settings->soundOff);
    EXPECT_EQ(settings->music->overrideSprite, settings->musicOff);
    EXPECT_FALSE(SoundManager::Instance().bgAudioSource->isPlaying());
    ASSERT_TRUE(press(panel + "/music"));
    EXPECT_TRUE(PrefManager::isBgMusiceEnable());
    EXPECT_TRUE(SoundManager::Instance().bgAudioSource->isPlaying());

    // The language switch redraws the texts already showing, the dialog's and the screen's.
    const Text* play = GameObject::find("UI/safe/btn_play/label")->getComponent<Text>();
    // A copy, because the language switch rewrites play->text in place.
    const std::string english = play->text;
    ASSERT_TRUE(press(panel + "/language"));
    // One press is expected to reach entry 1 of languageName; the first of that pair is the value
    // getLanguage() returns, while the dialog's label shows getLanguageName().
    const std::string second = LocalizationManager::Instance().languageName[1].first;
    EXPECT_EQ(LocalizationManager::Instance().getLanguage(), second);
    EXPECT_EQ(settings->language->text, LocalizationManager::Instance().getLanguageName());
    EXPECT_NE(play->text, english);
    EXPECT_EQ(play->text, LocalizationManager::Instance().getLocalizeString("btn_play"));

    presenter->CloseCurrentDialog();
    engine().advance(0.5);
    showHome();
    EXPECT_EQ(LocalizationManager::Instance().getLanguage(), second);
    EXPECT_FALSE(PrefManager::isSoundEnable());
}

TEST_F(HomeScreenTest, TenPressesInOneOpeningSwitchTheTestModeOn) {
    showHome();
    auto openSettings = [&] {
        EXPECT_TRUE(press("UI/safe/btn_settings"));
        return top()->gameObject().path() + "/panel/testMode";
    };
    std::string hidden = openSettings();
    // Nine presses in each of two openings make 18, yet nothing happens: the count starts over
    // when the dialog is opened again.
    for (int i = 0; i < 9; ++i) press(hidden);
    presenter->CloseCurrentDialog();
    engine().advance(0.5);
    hidden = openSettings();
    for (int i = 0; i < 9; ++i) press(hidden);
    EXPECT_FALSE(HintHelpter::openEdit);
    EXPECT_EQ(PrefManager::getCoin(), 120);

    // The tenth press of this opening turns the mode on and adds 1000 coins, 120 to 1120; the
    // eleventh adds another 1000.
    press(hidden);
    EXPECT_TRUE(HintHelpter::openEdit);
    EXPECT_EQ(PrefManager::getCoin(), 1120);
    press(hidden);
    EXPECT_EQ(PrefManager::getCoin(), 2120);
}

TEST_F(HomeScreenTest, TheNotchedScreenInsetsTheInterfaceAndNoOtherDoes) {
    // A negative top offset pulls the upper edge down by 75, and a positive bottom offset lifts
    // the lower edge by 70. The notched size comes first, so the second case also shows that no
    // inset is carried over.
    const struct {
        int width, height;
        float top, bottom;
    } cases[] = {{1125, 2436, -75, 70}, {1080, 1920, 0, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.width);
        Screen::setHeadlessSize(c.width, c.height);
        showHome();
        auto* safe = GameObject::find("UI/safe")->getComponent<RectTransform>();
        EXPECT_EQ(safe->offsetMax().y, c.top);
        EXPECT_EQ(safe->offsetMin().y, c.bottom);
    }
}
}  // namespace
