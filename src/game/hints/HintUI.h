#pragma once
// The level's hint button. Its mode follows the player's progress and stock: a free hint early in
// the game, one from the stock, one for a rewarded video when the stock is empty, and, on a level
// restarted by a hint, a free skip. A level started three times in a row draws attention to it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ProcessValues.h"
#include "platform/time/Routine.h"

class Button;
class GameController;
class Image;
class Sprite;
class Text;

class HintUI : public Component {
public:
    enum Status { FREE = 0, STOCK = 1, VIDEO = 2, SKIP = 3 };
    static constexpr const char* VIDEO_CODE = "hint";
    // Seconds of game time between two shakes.
    static constexpr float SHAKE_AGAIN = 3.f;

    Ref<GameController> controller;
    Ref<GameObject> hintVideo;  // the video mark
    Ref<GameObject> hintNum;    // the stock mark, with the counter
    Ref<Image> hintImg;
    Ref<Text> hintTxt;
    const Sprite* skipSp = nullptr;
    Ref<GameObject> hintUseHand;
    std::string hintImgPartical;  // template path of the burst the shake spawns
    int status = FREE;
    // A hint was taken on the current level; kept while the same level is restarted.
    static inline ProcessValue<bool> hintUsed{false};

    void awake() override;
    void start() override;

    void onHint();
    // The mode from the restarts, the progress and the stock.
    void updateStatus();
    void onVideoHint();
    void onRewardVideoComplete(const std::string& from);
    void shake();

    template <class F>
    static void reflect(F& f) {
        f.field("controller", &HintUI::controller)
            .field("hintVideo", &HintUI::hintVideo)
            .field("hintNum", &HintUI::hintNum)
            .field("hintImg", &HintUI::hintImg)
            .field("hintTxt", &HintUI::hintTxt)
            .field("skipSp", &HintUI::skipSp)
            .field("hintUseHand", &HintUI::hintUseHand)
            .field("hintImgPartical", &HintUI::hintImgPartical)
            .method("onHint", &HintUI::onHint);
    }

private:
    Routine shakeRoutine();
    // Restarts the level for a hint, once: a second press before the reload would pay twice.
    void takeHint();

    Ref<Button> button_;
    bool hintTaken_ = false;
};
