/*
 * Turns each fresh touch into at most one taken prop. update hands new touches that miss the
 * interface to onTap, which goes through the colliders under the point and stops at the first
 * clickable prop it may take. Colliders met before that with neither prop tag go to
 * onUselessClick. The partners are looked up once in start and each is checked before use, so a
 * scene may lack some of them.
 */
#include "game/levelplay/props/ClickDismiss.h"

#include "game/hints/HintHelpter.h"
#include "game/levelplay/Constants.h"
#include "game/levelplay/Man.h"
#include "game/levelplay/props/Balloon.h"
#include "game/levelplay/props/TimeDismissAppear.h"
#include "game/levelplay/props/UselessClickHint.h"
#include "game/ui/DialogController.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/time/Timers.h"
#include "platform/widgets/Widgets.h"

REGISTER_COMPONENT(ClickDismiss);

void ClickDismiss::subscribeInScene(Component& owner, std::function<void(GameObject&)> listener) {
    if (auto* taps = GameObject::findObjectOfType<ClickDismiss>())
        taps->onDismiss.add(owner, std::move(listener));
}

void ClickDismiss::start() {
    hintHelper = GameObject::findObjectOfType<HintHelpter>();
    man_ = GameObject::findObjectOfType<Man>();
    dialogs_ = DialogController::instance();
    sound_ = &SoundManager::Instance();
}

void ClickDismiss::update() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::getTouch(i);
        // The interface over the level (its buttons, a dialog) takes the pointer first.
        if (touch.phase == TouchPhase::Began && !Widgets::isPointerOverInterface(touch.fingerId))
            onTap(touch.position);
    }
}

void ClickDismiss::onTap(Vec2 screen) {
    Camera* camera = Camera::main();
    if (!camera) return;
    for (Collider2D* hit : Physics2D::overlapPointAll(camera->screenToWorldPoint(screen))) {
        if (!hit) continue;
        GameObject& prop = hit->gameObject();
        if (!prop.compareTag(Constants::Tag::Tag_Clickable)) {
            // A movable prop is the drag handler's: pressing it is no useless tap.
            if (!prop.compareTag(Constants::Tag::Tag_Clickable_movable)) onUselessClick();
            continue;
        }
        // During a hint, a clickable prop that fails the check is passed over without counting as
        // useless, and the search goes on with the next collider.
        if (hintHelper && hintHelper->isInHint && !hintHelper->check(&prop)) continue;
        if (hintHelper) hintHelper->record(prop);

        if (!particles.empty()) SceneLoader::instantiate(particles, prop.transform().position());
        // A prop with TimeDismissAppear takes the tap itself: it is not deactivated here and
        // onDismiss is not raised for it, yet the fuse below is still lit.
        if (auto* comesBack = prop.getComponent<TimeDismissAppear>()) {
            comesBack->onClick();
        } else {
            prop.setActive(false);
            if (sound_)
                sound_->playSound(prop.getComponent<Balloon>() ? SoundManager::Sound::ballon
                                                               : SoundManager::Sound::redClick);
            onDismiss.raise(prop);
        }
        if (man_) man_->startCountdown();
        // One tap takes one prop, even where several overlap.
        return;
    }
}

void ClickDismiss::onUselessClick() {
    if (dialogs_ && dialogs_->IsDialogShowing()) return;
    ++uselessClickCount;
    // Each useless tap expires on its own timer, in game time. Taps at 0, 0.5 and 1.9 s bring the
    // count to 3 and show the hint; taps at 0, 1 and 2.5 s reach only 2, as the first has expired
    // by then.
    Timers::after(*this, USELESS_CLICK_WINDOW, Clock::Scaled, [this] { --uselessClickCount; });
    if (uselessClickCount > 2 && uselessClickHint) uselessClickHint->showHint();
}
