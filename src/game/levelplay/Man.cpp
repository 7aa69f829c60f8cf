/*
 * Runs the fuse as a tween and carries out the man's two endings. Each tween step hands the
 * elapsed seconds to the controller and moves the spark along the fuse. The controller ends the
 * burn through onWin, which also locks the joints; explode comes from the tween's completion or
 * from the head's joint breaking, throws the parts apart and reports the failure back to the
 * controller.
 */
#include "game/levelplay/Man.h"

#include "game/levelplay/FailDetector.h"
#include "game/levelplay/GameController.h"
#include "game/levelplay/ManBodyItem.h"
#include "game/levelplay/TimeLimit.h"
#include "game/levelplay/props/Water.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Joint2D.h"

REGISTER_COMPONENT(Man);

void Man::start() {
    leadOrgPos = lead->transform().localPosition();
    headRb = head->getComponent<Rigidbody2D>();
    controller = GameObject::findObjectOfType<GameController>();
    timeLimit_ = GameObject::findObjectOfType<TimeLimit>();
}

void Man::startCountdown() {
    if (hasStartCountdown) return;
    hasStartCountdown = true;
    if (!timeLimit_)
        throw LoadError(SceneManager::activeSceneName() + ": the man's fuse needs a TimeLimit in the level");
    const float total = timeLimit_->total();
    // The value runs from 0 to total in total seconds, so with linear easing it is the elapsed
    // time itself: at x = 15 of 30 the spark is halfway to leadEnd.
    tweener = Tweens::value(gameObject(), 0.f, total, total,
                            [this, total](float x) {
                                if (controller) controller->updateTime(x);
                                if (lead && leadEnd)
                                    lead->transform().setLocalPosition(Vec2::lerp(
                                        leadOrgPos, leadEnd->transform().localPosition(), x / total));
                            })
                  .setEase(Ease::Linear)
                  .setClock(Clock::Scaled)
                  .onComplete([this] { explode(); });
}

void Man::onWin() {
    if (lead) lead->setActive(false);
    if (!smokeWaterParticle.empty() && head)
        SceneLoader::instantiate(smokeWaterParticle, head->transform().position());
    // Without this the fuse would burn on after the win and end in explode.
    tweener.stop();
    prevendHingeJointBreak();
}

// Covers hinges on direct children only. A head joint that broke after the win would otherwise
// still set off explode through ManHead.
void Man::prevendHingeJointBreak() {
    GameObject& root = gameObject();
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (auto* joint = root.child(i)->getComponent<HingeJoint2D>())
            joint->setBreakForce(LOCKED_BREAK_FORCE);
}

void Man::explode() {
    if (lead) lead->setActive(false);
    // When the head's joint breaks, the fuse is still burning; left alone, it would complete and
    // call explode a second time.
    tweener.stop();
    SoundManager::Instance().playSound(SoundManager::Sound::boom);
    if (!boomParticlePrefab.empty() && link)
        SceneLoader::instantiate(boomParticlePrefab, link->transform().position());
    explodeBody();
    if (auto* water = GameObject::findObjectOfType<Water>()) water->onFail();
    // Marks the head as failed, so rain that reaches it after the explosion no longer counts as a
    // win.
    if (auto* manHead = GameObject::findObjectOfType<ManHead>()) manHead->onFail();
    if (controller) controller->onFail();
}

void Man::explodeBody() {
    const Vec2 centre = explodeAnchor->transform().position();
    GameObject& root = gameObject();
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        GameObject& part = *root.child(i);
        if (auto* joint = part.getComponent<HingeJoint2D>()) joint->setEnabled(false);
        if (auto* rb = part.getComponent<Rigidbody2D>()) {
            rb->setSharedMaterial(std::nullopt);
            // The push grows with the distance from the anchor: a part 0.5 units away gets 0.5 *
            // 1500 = 750, and one exactly at the centre gets none.
            rb->addForceAtPosition((part.transform().position() - centre) * EXPLODE_FORCE, centre);
        }
    }
}

// The head's body stands for the whole man here and in isMoving, so start must have run before
// either is called.
bool Man::isInScreen() const { return FailDetector::isInScreen(headRb->position()); }

bool Man::isMoving() const { return FailDetector::isMoving(*headRb); }
