/*
 * Runs the hint button: it works out what a press costs, charges it and hands the request to the
 * controller. updateStatus picks the mode and the marks, and onHint acts on that mode. The video
 * route leaves through AdsControl and comes back in onRewardVideoComplete, so its hint is granted
 * later than the press. Two flags guard the flow: the static hintUsed outlives a restart and turns
 * the button into a skip, while hintTaken_ belongs to this button and blocks further presses.
 */
#include "game/hints/HintUI.h"

#include "game/ads/AdsControl.h"
#include "game/ads/HostStats.h"
#include "game/hints/Hint.h"
#include "game/hints/HintHelpter.h"
#include "game/levelplay/GameController.h"
#include "game/progression/LevelManager.h"
#include "game/progression/PrefManager.h"
#include "game/remote/RemoteConfig.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/MessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/time/Timers.h"
#include "platform/time/Tween.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

REGISTER_COMPONENT(HintUI);

void HintUI::awake() {
    MessageManager::instance().Subscribe(MessageManager::HINT_UPDATE, funsig<>(this, &HintUI::updateStatus));
    AdsControl::subscribe(*this, [this](const std::string& from) { onRewardVideoComplete(from); });
}

void HintUI::start() {
    button_ = gameObject().getComponent<Button>();
    if (button_) button_->onClick.add(*this, [this] { onHint(); });
    // A fresh level forgets the hint used on the last one. This must come before updateStatus,
    // which reads the flag.
    if (LevelManager::sameLevelCount == 0) hintUsed = false;
    // Set before updateStatus, which replaces the text only in skip mode.
    if (hintTxt) hintTxt->text = LocalizationManager::Instance().getLocalizeString("HINT");
    updateStatus();

    // HintHelpter sets isInHint in its awake, so the question is asked here in start and not in
    // this component's awake.
    const HintHelpter* hints = GameObject::findObjectOfType<HintHelpter>();
    const bool inPlayback = hints && hints->isInHint;
    if (LevelManager::sameLevelCount >= 2 && !inPlayback && status != SKIP && controller &&
        controller->offersHint()) {
        // With a limit of 5, a player who has passed 5 levels sees the hand; one who has passed 6
        // sees the shaking button.
        if (PrefManager::getLevelPassed() <= RemoteConfig::Instance().hint_hand_level_max) {
            if (hintUseHand) hintUseHand->setActive(true);
        } else {
            shake();
        }
    }
}

void HintUI::updateStatus() {
    const auto marks = [this](bool video, bool stock) {
        if (hintVideo) hintVideo->setActive(video);
        if (hintNum) hintNum->setActive(stock);
    };
    // The order of the cases sets their priority: skip beats everything, and free beats the stock,
    // so early hints use up none. With hint_free_level at 3, 2 levels passed gives FREE; 3 passed
    // gives STOCK with a hint left and VIDEO with none.
    if (LevelManager::sameLevelCount >= 1 && hintUsed) {
        status = SKIP;
        marks(false, false);
        if (hintImg && skipSp) {
            hintImg->sprite = skipSp;
            hintImg->setNativeSize();
        }
        if (hintTxt) hintTxt->text = LocalizationManager::Instance().getLocalizeString("SKIP");
    } else if (PrefManager::getLevelPassed() < RemoteConfig::Instance().hint_free_level) {
        status = FREE;
        marks(false, false);
    } else if (PrefManager::getHintCount() >= 1) {
        status = STOCK;
        marks(false, true);
    } else {
        status = VIDEO;
        marks(true, false);
    }
    // A level without a playable recording offers nothing but the skip it never reaches.
    if (button_) button_->interactable = status == SKIP || (controller && controller->offersHint());
}

void HintUI::onHint() {
    if (!controller || hintTaken_) return;
    // Recording mode takes the hint at no cost, whatever the status, and leaves hintUsed as it
    // was.
    if (HintHelpter::openEdit) {
        takeHint();
        return;
    }
    const char* event = "skip_ad";
    switch (status) {
        case FREE:
            if (!controller->offersHint()) return;
            hintUsed = true;
            takeHint();
            event = "tips_ad";
            break;
        case STOCK:
            // Tested before the stock is charged, so no hint is paid for on a level that has none
            // to offer.
            if (!controller->offersHint()) return;
            Hint::updateHint(-1, "hintUI");
            // Runs before hintUsed is set; on a restarted level the other order would switch the
            // button to skip while this hint is being taken.
            updateStatus();
            hintUsed = true;
            takeHint();
            event = "tips_free";
            break;
        case VIDEO:
            if (!controller->offersHint()) return;
            // hintTaken_ stays false here, since the reward may not come; the button can then be
            // pressed again.
            onVideoHint();
            break;
        case SKIP:
            hintTaken_ = true;  // the level is won; a second skip would open a second win dialog
            controller->onSkip();
            break;
    }
    HostStats::send(event, "1", "1");
}

void HintUI::takeHint() {
    hintTaken_ = true;
    controller->onHint();
}

void HintUI::onVideoHint() {
    if (AdsControl* ads = AdsControl::Instance()) ads->showRewardVideo(VIDEO_CODE);
}

void HintUI::onRewardVideoComplete(const std::string& from) {
    // The reward's code tells whether it was earned for a hint. A reward that arrives after a hint
    // was taken is dropped.
    if (from != VIDEO_CODE || !controller || hintTaken_) return;
    hintUsed = true;
    takeHint();
}

void HintUI::shake() { Routines::start(*this, shakeRoutine()); }

Routine HintUI::shakeRoutine() {
    GameObject& self = gameObject();
    // The tween starts when the argument is evaluated; the lambda merely returns a wait. Its
    // length is therefore passed separately and must match the tween's.
    const auto step = [](TweenRef, float seconds) { return WaitSeconds{seconds, Clock::Real}; };
    co_await step(Tweens::scale(self, {0.8f, 0.8f}, 0.1f), 0.1f);
    if (!hintImgPartical.empty() && hintImg && Camera::main())
        if (auto* rect = hintImg->gameObject().getComponent<RectTransform>())
            SceneLoader::instantiate(hintImgPartical,
                                     Camera::main()->screenToWorldPoint(rect->localToScreenPoint({0, 0})));
    co_await step(Tweens::scale(self, {1.2f, 1.2f}, 0.1f), 0.1f);
    co_await step(Tweens::scale(self, {1, 1}, 0.067f), 0.067f);
    if (hintImg) {
        GameObject& icon = hintImg->gameObject();
        co_await step(Tweens::rotate(icon, 30, 0.05f), 0.05f);
        // The swing from 30 to -30 covers twice the angle of the first one in twice the time,
        // which keeps the speed even.
        co_await step(Tweens::rotate(icon, -30, 0.1f), 0.1f);
        co_await step(Tweens::rotate(icon, 30, 0.1f), 0.1f);
        co_await step(Tweens::rotate(icon, 0, 0.05f), 0.05f);
    }
    // Counted on the scaled clock, so the next shake holds off while the level is stopped.
    Timers::after(*this, SHAKE_AGAIN, Clock::Scaled, [this] { shake(); });
}
