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
REGISTER_COMPONENT(FailDetector_catapult_3);
REGISTER_COMPONENT(FailDetector_catapult_5);
REGISTER_COMPONENT(FailDetector_fall_10);
REGISTER_COMPONENT(FailDetector_fall_3);
REGISTER_COMPONENT(FailDetector_fall_4);
REGISTER_COMPONENT(FailDetector_fall_6);
REGISTER_COMPONENT(FailDetector_fan_7);
REGISTER_COMPONENT(FailDetector_seesaw_7);
REGISTER_COMPONENT(FailDetector_seesaw_9);
REGISTER_COMPONENT(FailDetector_shower_2);
REGISTER_COMPONENT(FailDetector_sliderA8);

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
}

void FailDetector::onItemClick(GameObject&) { --clickableCount; }

void FailDetector::update() {
    if (isConfirming || !isFail()) return;
    isConfirming = true;
    Timers::after(*this, CONFIRM_TIME, [this] { confirm(); });
}

void FailDetector::confirm() {
    // An outcome that came during the confirmation switched the detector off: nothing to report.
    if (!isActiveAndEnabled() || !isFail()) {
        isConfirming = false;
        return;
    }
    if (auto* controller = GameController::find()) controller->onFailDetected();
    GameObject::destroy(&gameObject());
}

float FailDetector::linkHeight() const { return man->link->transform().position().y; }
GameObject& FailDetector::headObject() const { return *man->head; }
bool FailDetector::manAtRest() const { return !man->isMoving(); }

bool FailDetector::isFail() {
    if (clickableCount > 0) return false;
    for (auto& rb : rigid)
        if (rb && isInScreen(rb->position()) && isMoving(*rb)) return false;
    if (checkManInScreen && !man->isInScreen()) return true;
    return manAtRest();
}

bool FailDetector_catapult_3::isFail() {
    Vec2 head = headObject().transform().position();
    if (head.y <= minY) return true;
    if (Vec2::distance(head, center1) > radio1 && Vec2::distance(head, center2) > radio2) return manAtRest();
    return false;
}

void FailDetector_catapult_5::start() {
    FailDetector::start();
    subscribeTaps([this](GameObject& obj) {
        if (&obj == trigger.get()) Routines::start(*this, checkBalloon());
    });
}

Routine FailDetector_catapult_5::checkBalloon() {
    co_await WaitSeconds{BALLOON_WAIT};
    if (balloon && balloon->transform().position().y < minY) failed = true;
}

bool FailDetector_fall_10::isFail() { return linkHeight() <= -4 && manAtRest(); }
bool FailDetector_fall_3::isFail() { return linkHeight() <= -6.5f && manAtRest(); }
bool FailDetector_fall_4::isFail() { return manAtRest(); }
bool FailDetector_fall_6::isFail() { return linkHeight() <= -8 && manAtRest(); }
bool FailDetector_seesaw_7::isFail() { return linkHeight() <= -4 && manAtRest(); }

bool FailDetector_fan_7::isFail() {
    Vec2 l = man->link->transform().position();
    if (l.y <= minY) return true;
    return l.x > rightTop.x && l.y > rightTop.y;
}

bool FailDetector_seesaw_9::isFail() {
    return FailDetector::isFail() && Vec2::distance(headObject().transform().position(), center) > radio;
}

bool FailDetector_shower_2::isFail() {
    if (clickableCount > 0) return false;
    if (!isInScreen(box1->position()) || !isInScreen(box2->position())) return true;
    if (!trigger) return false;
    if (std::fabs(box1->velocity().y) > 0.1f || std::fabs(box2->velocity().y) > 0.1f) return false;
    float y = trigger->transform().position().y;
    return y - box1->position().y > 2 && y - box2->position().y > 2;
}

bool FailDetector_sliderA8::isFail() { return ball->transform().position().y <= -10 && manAtRest(); }

void FailDetector::subscribeTaps(std::function<void(GameObject&)> listener) {
    ClickDismiss::subscribeInScene(*this, std::move(listener));
}
