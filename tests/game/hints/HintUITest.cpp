// The hint button and counter in a shipped level scene: the modes, what a press spends and sends,
// the restart into playback and the skip that follows, the attention after repeated starts.
#include "game/hints/HintUI.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

#include "game/ads/ASSDK.h"
#include "game/ads/AdsControl.h"
#include "game/hints/Hint.h"
#include "game/hints/HintHelpter.h"
#include "game/hints/RecordingOverlay.h"
#include "game/levelplay/GameController.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/progression/StoreFixture.h"
#include "game/remote/RemoteConfig.h"
#include "game/ui/DialogController.h"
#include "game/ui/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/host/HostChannel.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "support/NotingHost.h"

namespace {
class HintUITest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SceneLoader::install();
        HostChannel::setHost(std::make_unique<NotingHost>(requests));
        for (GameObject* o : {GameObject::create("ASSDK"), GameObject::create("AdsControl")}) {
            if (o->name() == "ASSDK")
                o->addComponent<ASSDK>();
            else
                ads = o->addComponent<AdsControl>();
            SceneManager::dontDestroyOnLoad(o);
        }
        SceneManager::sceneLoaded().add([this](const std::string&) { ++loads; });
    }

    // Starts the second level (the first offers no hint), from the level screen or again.
    void startLevel() {
        LevelManager::sectionIndex = 0;
        LevelManager::levelIndex = 1;
        LevelManager::playGame();
        waitForLevel();
    }
    // Frames until the next scene has loaded and had its first frame.
    void waitForLevel() {
        const int before = loads;
        for (int i = 0; i < 600 && loads == before; ++i) frame();
        ASSERT_GT(loads, before) << "no level loaded";
        frame();
        ui = GameObject::findObjectOfType<HintUI>();
        hints = GameObject::findObjectOfType<HintHelpter>();
        ASSERT_NE(ui, nullptr);
        button = ui->gameObject().getComponent<Button>();
        // The hint's explanation opens once, over a playback.
        if (DialogController::instance()->IsDialogShowing()) DialogController::instance()->current->Close();
        frame();
    }
    void press() {
        ASSERT_TRUE(button->click());
        frame();
    }
    std::vector<std::string> sent(const std::string& operation) const {
        std::vector<std::string> out;
        for (const std::string& r : requests)
            if (r.rfind(operation, 0) == 0) out.push_back(r);
        return out;
    }

    std::vector<std::string> requests;
    int loads = 0;
    AdsControl* ads = nullptr;
    HintUI* ui = nullptr;
    HintHelpter* hints = nullptr;
    Button* button = nullptr;
};

// The hint button takes the tap; the prop beneath it stays.
TEST_F(HintUITest, ATapOnTheHintButtonLeavesThePropBeneathIt) {
    startLevel();
    ASSERT_FALSE(hints->clickableObjs.empty());
    GameObject* prop = hints->clickableObjs[0].get();
    auto* rect = ui->gameObject().getComponent<RectTransform>();
    const Vec2 screen = rect->localToScreenPoint(rect->rect().center());
    prop->transform().setPosition(Camera::main()->screenToWorldPoint(screen));
    frame();
    const auto hits = Physics2D::overlapPointAll(Camera::main()->screenToWorldPoint(screen));
    ASSERT_TRUE(
        std::any_of(hits.begin(), hits.end(), [&](Collider2D* c) { return &c->gameObject() == prop; }));

    Input::pointerDown(0, screen);
    frame();
    Input::pointerUp(0, screen);
    frame();
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_TRUE(HintUI::hintUsed);  // the button was pressed
}

TEST_F(HintUITest, TheModeFollowsTheProgressTheStockAndAHintTaken) {
    const int freeBelow = RemoteConfig::Instance().hint_free_level;
    const struct {
        int passed, stock;
        int status;
        bool video, stock_mark;
    } cases[] = {
        {freeBelow - 1, 0, HintUI::FREE, false, false},
        {freeBelow, 1, HintUI::STOCK, false, true},
        {freeBelow, 0, HintUI::VIDEO, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("passed " + std::to_string(c.passed) + ", stock " + std::to_string(c.stock));
        PrefManager::setLevelPassed(c.passed);
        PrefManager::setHintCount(c.stock);
        startLevel();
        EXPECT_EQ(ui->status, c.status);
        EXPECT_EQ(ui->hintVideo->activeSelf(), c.video);
        EXPECT_EQ(ui->hintNum->activeSelf(), c.stock_mark);
        EXPECT_TRUE(button->isInteractable());
    }
}

// The last hint from the stock: the button turns to the video, the level restarts in playback
// with the button offering the skip, and the skip wins the level with three stars, recorded.
TEST_F(HintUITest, TheLastHintOfTheStockRestartsInPlaybackAndTheSkipWinsTheLevel) {
    PrefManager::setLevelPassed(RemoteConfig::Instance().hint_free_level);
    PrefManager::setUnlockLevel(0, 1);
    PrefManager::setHintCount(1);
    startLevel();
    press();
    EXPECT_EQ(PrefManager::getHintCount(), 0);
    EXPECT_EQ(ui->status, HintUI::VIDEO);
    EXPECT_EQ(sent("upLoadData"), std::vector<std::string>{"upLoadData tips_free"});
    ASSERT_TRUE(button->click());  // a second press before the restart spends nothing
    EXPECT_EQ(PrefManager::getHintCount(), 0);

    waitForLevel();
    EXPECT_TRUE(hints->isInHint);
    EXPECT_EQ(ui->status, HintUI::SKIP);
    EXPECT_FALSE(ui->hintVideo->activeSelf());
    EXPECT_FALSE(ui->hintNum->activeSelf());
    EXPECT_EQ(ui->hintTxt->text, LocalizationManager::Instance().getLocalizeString("SKIP"));

    const int passed = PrefManager::getLevelPassed();
    press();
    engine().advance(1);
    EXPECT_TRUE(DialogController::instance()->IsDialogShowing(DialogType::win));
    EXPECT_EQ(PrefManager::getLevelPassed(), passed + 1);
    EXPECT_EQ(PrefManager::getStar(0, 1), 3);
    // The pass may report skin progress too; the skip is reported among them.
    const auto uploads = sent("upLoadData");
    EXPECT_NE(std::find(uploads.begin(), uploads.end(), "upLoadData skip_ad"), uploads.end());
}

TEST_F(HintUITest, AFreeHintLeavesTheStockAndTestModeSendsNothing) {
    PrefManager::setLevelPassed(0);
    PrefManager::setHintCount(3);
    startLevel();
    press();
    waitForLevel();
    EXPECT_TRUE(hints->isInHint);
    EXPECT_EQ(PrefManager::getHintCount(), 3);
    EXPECT_EQ(sent("upLoadData"), std::vector<std::string>{"upLoadData tips_ad"});

    // Test mode: a hint from an empty stock, for nothing, unreported.
    HintHelpter::openEdit = true;
    PrefManager::setLevelPassed(RemoteConfig::Instance().hint_free_level);
    PrefManager::setHintCount(0);
    LevelManager::lastSceneName = "";
    startLevel();
    ASSERT_EQ(ui->status, HintUI::VIDEO);
    press();
    waitForLevel();
    EXPECT_TRUE(hints->isInHint);
    EXPECT_EQ(PrefManager::getHintCount(), 0);
    EXPECT_EQ(sent("upLoadData").size(), 1u);
    EXPECT_TRUE(sent("showVideo").empty());
}

TEST_F(HintUITest, AVideoHintComesOnlyWithItsOwnReward) {
    PrefManager::setLevelPassed(RemoteConfig::Instance().hint_free_level);
    PrefManager::setHintCount(0);
    startLevel();
    press();
    EXPECT_EQ(sent("showVideo").size(), 1u);
    // The pass may report skin progress too; the skip is reported among them.
    const auto uploads = sent("upLoadData");
    EXPECT_NE(std::find(uploads.begin(), uploads.end(), "upLoadData skip_ad"), uploads.end());
    const int loaded = loads;
    ads->onRewardVideoComplete.raise("Spin");
    engine().advance(1);
    EXPECT_EQ(loads, loaded);  // no restart without the reward

    ads->onRewardVideoComplete.raise(HintUI::VIDEO_CODE);
    waitForLevel();
    EXPECT_TRUE(hints->isInHint);
    EXPECT_EQ(ui->status, HintUI::SKIP);
}

// The third start in a row draws attention to the button: the hand early in the game, the shake
// later; never in a playback.
TEST_F(HintUITest, RepeatedStartsShowTheHandOrShakeTheButton) {
    const int handUpTo = RemoteConfig::Instance().hint_hand_level_max;
    for (int passed : {handUpTo, handUpTo + 1}) {
        SCOPED_TRACE("passed " + std::to_string(passed));
        PrefManager::setLevelPassed(passed);
        LevelManager::lastSceneName = "";
        startLevel();
        startLevel();
        EXPECT_FALSE(ui->hintUseHand->activeSelf());
        EXPECT_EQ(ui->gameObject().transform().localScale().x, 1.f);
        startLevel();
        engine().advance(0.05);
        const bool shaking = ui->gameObject().transform().localScale().x != 1.f;
        EXPECT_EQ(ui->hintUseHand->activeSelf(), passed <= handUpTo);
        EXPECT_EQ(shaking, passed > handUpTo);
    }
    press();  // a free or stock hint: the playback shows neither
    waitForLevel();
    ASSERT_TRUE(hints->isInHint);
    engine().advance(0.05);
    EXPECT_FALSE(ui->hintUseHand->activeSelf());
    EXPECT_EQ(ui->gameObject().transform().localScale().x, 1.f);
}

TEST_F(HintUITest, ALevelWhoseRecordingIsBrokenOffersNoHintAndSpendsNothing) {
    RecordingOverlay recordings(dir);
    recordings.write("Hints/Release/fall/fall_2", R"({"hints": [{"time": 1, "index": 99}]})");
    PrefManager::setLevelPassed(RemoteConfig::Instance().hint_free_level);
    PrefManager::setHintCount(2);
    startLevel();
    EXPECT_FALSE(button->isInteractable());
    EXPECT_FALSE(button->click());
    EXPECT_EQ(PrefManager::getHintCount(), 2);
    EXPECT_TRUE(requests.empty());
}

// A gain of several at once (a daily reward) bursts once and counts up over COUNT_TIME; a loss
// counts down without a burst.
TEST_F(HintUITest, TheCounterCountsToTheStockWithOneBurstPerGain) {
    PrefManager::setLevelPassed(RemoteConfig::Instance().hint_free_level);
    PrefManager::setHintCount(1);
    startLevel();
    Hint* counter = ui->hintNum->getComponent<Hint>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->hintTxt->text, "1");
    const auto bursts = [] {
        int n = 0;
        SceneManager::activeScene().visit([&n](GameObject& o) { n += o.name() == "HintSparkle"; });
        return n;
    };

    Hint::updateHint(4, "dailyReward");
    EXPECT_EQ(PrefManager::getHintCount(), 5);
    EXPECT_EQ(bursts(), 1);
    engine().advance(Hint::COUNT_TIME / 2);
    EXPECT_GT(counter->hintCount, 1);
    EXPECT_LT(counter->hintCount, 5);
    engine().advance(Hint::COUNT_TIME);
    EXPECT_EQ(counter->hintTxt->text, "5");

    engine().advance(2);  // the burst is gone
    Hint::updateHint(-1, "hintUI");
    EXPECT_EQ(bursts(), 0);
    engine().advance(Hint::COUNT_TIME + 0.05);
    EXPECT_EQ(counter->hintTxt->text, "4");
}
}  // namespace
