/*
 * Watches for a lost level by polling isFail from update. A positive result starts a timer, and
 * confirm asks isFail again before it tells the controller. Both checks go through the virtual
 * isFail, so a variant that overrides it keeps the same timing.
 */
#include "game/levelplay/FailDetector.h"

#include <cmath>

#include "game/levelplay/GameController.h"
#include "game/levelplay/Man.h"
#include "game/levelplay/props/ClickDismiss.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/time/Timers.h"

REGISTER_COMPONENT(FailDetector);

// Without a main camera no point counts as visible, so isFail then ignores moving bodies.
bool FailDetector::isInScreen(Vec2 pos) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vec2 v = cam->worldToViewportPoint(pos);
    return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

bool FailDetector::isMoving(const Rigidbody2D& rb) {
    if (rb.velocity().length() >= MOVING_SPEED) return true;
    // The body keeps radians: a turn rate set in degrees reads back a hair off.
    return std::fabs(rb.angularVelocity()) >= MOVING_ANGULAR_SPEED - 1e-3f;
}

void FailDetector::start() {
    subscribeTaps([this](GameObject& obj) { onItemClick(obj); });
    man = GameObject::findObjectOfType<Man>();
    controller_ = GameObject::findObjectOfType<GameController>();
}

// Any tap the dispatch reports lowers the count, so it can drop below zero; isFail therefore tests
// for more than 0.
void FailDetector::onItemClick(GameObject&) { --clickableCount; }

void FailDetector::update() {
    // isConfirming keeps a single timer pending, although update runs again before it fires.
    if (isConfirming || !isFail()) return;
    isConfirming = true;
    Timers::after(*this, CONFIRM_TIME, Clock::Scaled, [this] { confirm(); });
}

void FailDetector::confirm() {
    // An outcome that came during the confirmation switched the detector off: nothing to report.
    if (!isActiveAndEnabled() || !isFail()) {
        // Lets update start a new confirmation if the rule holds again later.
        isConfirming = false;
        return;
    }
    if (controller_) controller_->onFailDetected();
    // isConfirming is still true, so no second report can start before the object is gone.
    GameObject::destroy(&gameObject());
}

// These helpers use man unchecked, so the scene must hold a Man by the time start looks for him.
float FailDetector::linkHeight() const { return man->link->transform().position().y; }
GameObject& FailDetector::headObject() const { return *man->head; }
bool FailDetector::manAtRest() const { return !man->isMoving(); }

bool FailDetector::isFail() {
    if (clickableCount > 0) return false;
    // A visible body in motion may still change the outcome; bodies off screen or already gone do
    // not count.
    for (auto& rb : rigid)
        if (rb && isInScreen(rb->position()) && isMoving(*rb)) return false;
    // A man off screen loses at once, even while moving; otherwise he must have come to rest.
    if (checkManInScreen && !man->isInScreen()) return true;
    return manAtRest();
}

void FailDetector::subscribeTaps(std::function<void(GameObject&)> listener) {
    ClickDismiss::subscribeInScene(*this, std::move(listener));
}
