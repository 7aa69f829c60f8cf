#pragma once
// The level's controller: the time bar and the star rule, the offers at level start, and the
// outcomes of play (won, failed, fail detected, skipped, reset, menu, hint) turned into dialogs
// and reloads. The man's fuse drives the clock through updateTime.
#include <string>
#include <vector>

#include "game/levelplay/Man.h"
#include "game/levelplay/TimeLimit.h"
#include "game/progression/BaseController.h"
#include "game/ui/DialogShow.h"
#include "game/ui/DialogType.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/ProcessValues.h"
#include "platform/render/Material.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class HintHelpter;

class GameController : public BaseController {
public:
    static constexpr float RESULT_DELAY = 2.f;
    static constexpr float SKIP_DELAY = 0.3f;
    // The daily reward is offered at level start once the player has passed this many levels.
    static constexpr int DAILY_REWARD_FROM_PASSED = 2;

    // Stars the current run would earn if won now; read by the result dialogs.
    static inline ProcessValue<int> starCount{0};

    Ref<Text> timeLeft;
    Ref<Image> progress;
    std::vector<Ref<GameObject>> stars;
    Ref<GameObject> spark;
    Ref<GameObject> sparkEnd;
    Ref<GameObject> failTry;
    const Material* waterMat = nullptr;

    Ref<Man> man;
    Ref<TimeLimit> timeLimit;
    float timeLimitTotal = 0;
    Vec2 sparkInitPos;
    float _timeUsed = 0;
    Ref<Canvas> UICanvas;
    Ref<Canvas> bgCanvas;

    float timeUsed() const { return _timeUsed; }
    // Applies the star rule: label, bar, star icons and spark.
    void setTimeUsed(float t);
    void updateTime(float timeUsed) { setTimeUsed(timeUsed); }

    void onLevelComplete();
    void onFail();
    void onFailDetected();
    void onReset();
    void onSkip();
    void onHint();
    // Whether a hint can be played here: not on the very first level, and only with a recording
    // that passed its check.
    bool offersHint() const;
    void onMenu();
    bool showPromoteMan();

    void awake() override;
    void start() override;

    template <class F>
    static void reflect(F& f) {
        BaseController::reflect(f);
        f.field("timeLeft", &GameController::timeLeft)
            .field("progress", &GameController::progress)
            .field("stars", &GameController::stars)
            .field("spark", &GameController::spark)
            .field("sparkEnd", &GameController::sparkEnd)
            .field("failTry", &GameController::failTry)
            .field("waterMat", &GameController::waterMat)
            .method("onMenu", &GameController::onMenu)
            .method("onReset", &GameController::onReset)
            .method("onSkip", &GameController::onSkip)
            .method("onHint", &GameController::onHint);
    }

private:
    void showDialog(DialogType type, DialogShow option, const std::string& from = "");
    // The fail detector and the retry overlay stop reporting once the level has an outcome.
    void stopFailReports();

    Ref<HintHelpter> hintHelper_;
};
