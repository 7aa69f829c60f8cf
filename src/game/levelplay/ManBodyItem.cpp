/*
 * Lets torn-off parts drop from the man and passes the head's fate on to the game. A plain part
 * answers a broken joint with a routine that detaches it, while ManHead replaces that answer with
 * the man's explosion and also turns rain into a win.
 */
#include "game/levelplay/ManBodyItem.h"

#include "game/levelplay/Constants.h"
#include "game/levelplay/GameController.h"
#include "game/levelplay/Man.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"

REGISTER_COMPONENT(ManBodyItem);
REGISTER_COMPONENT(ManHead);

namespace {
void dropMaterial(GameObject& part) {
    if (auto* rb = part.getComponent<Rigidbody2D>()) rb->setSharedMaterial(std::nullopt);
}
}  // namespace

void ManBodyItem::onJointBreak2D(Joint2D& joint) { Routines::start(*this, addForce(joint.reactionForce())); }

Routine ManBodyItem::addForce(Vec2) {
    co_await WaitFrames{1};
    // Once detached, the part is no longer a child of the man, so his loops over children pass it
    // by.
    gameObject().setParent(nullptr, true);
    for (auto& part : hingeConnectToMe)
        if (part) {
            part->setParent(nullptr, true);
            dropMaterial(*part);
        }
    dropMaterial(gameObject());
}

void ManHead::start() {
    man_ = GameObject::findObjectOfType<Man>();
    controller_ = GameObject::findObjectOfType<GameController>();
}

void ManHead::onJointBreak2D(Joint2D&) {
    if (man_) man_->explode();
}

void ManHead::onParticleCollision(GameObject& system) {
    // finish is set before the win is reported, so the many particles of one shower complete the
    // level only once.
    if (failed || finish || !system.compareTag(Constants::Tag::Tag_RAIN)) return;
    finish = true;
    if (controller_) controller_->onLevelComplete();
    SoundManager::Instance().playSound(SoundManager::Sound::rain);
}
