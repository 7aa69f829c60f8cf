/*
 * Turns the fuse's elapsed time into the bar, the star count and the spark's position, and turns
 * each outcome of play into a dialog or a reload. awake wires the cameras and switches the fail
 * detector off; start then looks up the time limit and the man, draws the full bar and makes an
 * offer if one is due. From then on the man's tween feeds setTimeUsed through updateTime. The
 * starCount it leaves behind helps choose the dialog that follows a win.
 */
#include "game/levelplay/GameController.h"

#include <cmath>

#include "game/ads/ASSDK.h"
#include "game/characters/ManStyleManager.h"
#include "game/characters/ManUnlockTipManager.h"
#include "game/hints/HintHelpter.h"
#include "game/levelplay/FailDetector.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/remote/RemoteConfig.h"
#include "game/rewards/DialogDailyReward.h"
#include "game/ui/DialogController.h"
#include "game/ui/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(GameController);

namespace {
// The single-precision thirds of the bar.
constexpr float TWO_THIRDS = 2.f / 3.f;
constexpr float ONE_THIRD = 1.f / 3.f;

FailDetector* activeFailDetector() { return GameObject::findObjectOfType<FailDetector>(); }
}  // namespace

void GameController::awake() {
    BaseController::awake();
    if (auto* ui = gameObject().findChild("UI")) UICanvas = ui->getComponent<Canvas>();
    if (auto* bg = gameObject().findChild("bg")) bgCanvas = bg->getComponent<Canvas>();
    if (auto* water = GameObject::find("Water"))
        if (auto* sr = water->getComponent<SpriteRenderer>()) sr->material = waterMat;
    if (Camera* cam = Camera::main()) {
        if (UICanvas) UICanvas->worldCamera = cam;
        if (bgCanvas) bgCanvas->worldCamera = cam;
    }
    if (FailDetector* detector = activeFailDetector()) detector->gameObject().setActive(false);
    hintHelper_ = GameObject::findObjectOfType<HintHelpter>();
}

void GameController::start() {
    // The level must contain a TimeLimit, since its phases are read at once and every later
    // setTimeUsed divides by them.
    timeLimit = GameObject::findObjectOfType<TimeLimit>();
    timeLimitTotal = timeLimit->Time1 + timeLimit->Time2 + timeLimit->Time3;
    man = GameObject::findObjectOfType<Man>();
    // Saved before the first setTimeUsed, which moves the spark: this point is where the spark
    // stands when the bar is full.
    sparkInitPos = spark->transform().position();
    setTimeUsed(0);

    // At most one offer when the level starts.
    if (showPromoteMan()) return;
    if (ManUnlockTipManager* tips = ManUnlockTipManager::instance(); tips && tips->showManUnlockTip()) return;
    if (PrefManager::getLevelPassed() >= DAILY_REWARD_FROM_PASSED && DialogDailyReward::isShouldShow()) {
        showDialog(DialogType::dailyReward, DialogShow::OVER_CURRENT);
        return;
    }
    if (hintHelper_ && hintHelper_->isInHint && !PrefManager::isHintDesShowed()) {
        PrefManager::setHintDesShowed();
        showDialog(DialogType::hintDes, DialogShow::OVER_CURRENT);
    }
}

// The phases run in the order Time3, Time2, Time1, and each takes a third of the bar whatever its
// length. With three phases of 10 seconds, t = 15 falls in the second: two stars, and a fill of
// (10 - 5) / 10 / 3 + 1/3 = 0.5.
void GameController::setTimeUsed(float t) {
    _timeUsed = t;
    const float t1 = timeLimit->Time1, t2 = timeLimit->Time2, t3 = timeLimit->Time3;
    const float total = timeLimitTotal;
    if (timeLeft)
        timeLeft->text = LocalizationManager::Instance().getLocalizeStringFormat(
            "time", static_cast<int>(std::ceil(total - t)));

    float fill;
    // The bounds are inclusive, so the last instant of a phase still earns its stars. At t = t3
    // the fill is exactly two thirds, the value from which the next branch goes on, so the bar
    // does not jump.
    if (t <= t3) {
        starCount = 3;
        fill = (t3 - t) / t3 / 3 + TWO_THIRDS;
    } else if (t <= t3 + t2) {
        starCount = 2;
        fill = (t2 - (t - t3)) / t2 / 3 + ONE_THIRD;
    } else if (total - t > 0) {
        // At t equal to the total nothing is left and the run falls through to zero stars and an
        // empty bar.
        starCount = 1;
        fill = (t1 - (t - t3 - t2)) / t1 / 3;
    } else {
        starCount = 0;
        fill = 0;
    }
    progress->setFillAmount(fill);
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->setActive(static_cast<int>(i) < starCount);
    // A fill of 1 puts the spark at sparkInitPos and a fill of 0 at sparkEnd, so it must be placed
    // after the fill is set.
    spark->transform().setPosition(
        Vec2::lerp(sparkEnd->transform().position(), sparkInitPos, progress->fillAmount()));
}

void GameController::stopFailReports() {
    if (FailDetector* detector = activeFailDetector()) detector->gameObject().setActive(false);
    if (failTry) failTry->setActive(false);
}

// onWin stops the tween that drives the clock, so starCount still holds the value of the win when
// the timer fires.
void GameController::onLevelComplete() {
    man->onWin();
    stopFailReports();
    Timers::after(*this, RESULT_DELAY, Clock::Scaled, [this] {
        const RemoteConfig& remote = RemoteConfig::Instance();
        int today = PrefManager::getCollectStarShowCount();
        // With a limit of 3 and a stored count of 2, a two-star win shows collectStar once more
        // and stores 3; the next such win gets the plain win dialog. Three stars go to the win
        // dialog whatever the count.
        if (today < remote.collectStarShowCount && starCount <= 2) {
            PrefManager::setCollectStarShowCount(today + 1);
            showDialog(DialogType::collectStar, DialogShow::REPLACE_CURRENT);
        } else {
            showDialog(DialogType::win, DialogShow::REPLACE_CURRENT);
        }
    });
}

void GameController::onFail() {
    stopFailReports();
    Timers::after(*this, RESULT_DELAY, Clock::Scaled,
                  [this] { showDialog(DialogType::lose, DialogShow::REPLACE_CURRENT); });
}

void GameController::onSkip() {
    // A step of a playback would stop the clock again before the win dialog.
    if (hintHelper_) hintHelper_->stopHint();
    // The timer below counts scaled time, so with the clock left at zero the win dialog would not
    // open.
    Time::setTimeScale(1);
    man->onWin();
    stopFailReports();
    // Set after onWin has stopped the fuse, since a further tween step would overwrite the three
    // stars through setTimeUsed.
    starCount = 3;
    Timers::after(*this, SKIP_DELAY, Clock::Scaled,
                  [this] { showDialog(DialogType::win, DialogShow::REPLACE_CURRENT); });
}

// The fuse burns on while failTry is shown; a win or an explosion in the meantime hides it again
// through stopFailReports.
void GameController::onFailDetected() { failTry->setActive(true); }

void GameController::onReset() {
    LevelManager::playGame();
    if (ASSDK* sdk = ASSDK::instance()) {
        sdk->showInsertNumber2 += 1;
        // A counter at zero rises to one, meets the threshold and goes back to zero, so from there
        // each reset calls showInsert.
        if (sdk->showInsertNumber2 >= 1) {
            sdk->showInsertNumber2 = 0;
            sdk->showInsert("N");
        }
    }
}

bool GameController::offersHint() const {
    if (LevelManager::sectionIndex == 0 && LevelManager::levelIndex == 0) return false;
    return hintHelper_ && hintHelper_->recording();
}

void GameController::onHint() {
    // Scene data can bind onHint by name, so the condition is tested here too; it also guarantees
    // that hintHelper_ is set.
    if (offersHint()) hintHelper_->onHint();
}

void GameController::onMenu() { showDialog(DialogType::pause, DialogShow::REPLACE_CURRENT); }

// Entries of promote_man_level are used strictly in order, with the stored count as the index of
// the next one. For {5, 12}, level 5 shows the offer only at count 0 and stores 1, and level 12
// shows it only at count 1. The level number is zero-based across sections: 20 levels before the
// section and index 3 give 23.
bool GameController::showPromoteMan() {
    if (!ManStyleManager::isHaveManPromote()) return false;
    const int global =
        LevelManager::getLevelCountBeforeSection(LevelManager::sectionIndex) + LevelManager::levelIndex;
    const std::vector<int>& levels = RemoteConfig::Instance().promote_man_level;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] == global && PrefManager::getManPromoteShowCount() == static_cast<int>(i)) {
            PrefManager::setManPromoteShowCount(static_cast<int>(i) + 1);
            showDialog(DialogType::limitedSkin, DialogShow::OVER_CURRENT, "Auto");
            return true;
        }
    return false;
}

// Does nothing when there is no DialogController or it has no dialog to give, so callers need no
// check of their own.
void GameController::showDialog(DialogType type, DialogShow option, const std::string& from) {
    DialogController* dialogs = DialogController::instance();
    if (!dialogs) return;
    if (Dialog* dialog = dialogs->GetDialog(type, from)) dialogs->ShowDialog(dialog, option);
}
