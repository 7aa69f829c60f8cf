/*
 * Enter and stay events both go to reach, which completes the level through the controller at most
 * once. The flags and the tag are checked first, and only then does holdsMan look at the part
 * itself. It accepts the trunk or the head, and tests the middle of that part against the water's
 * own triggers.
 */
#include "game/levelplay/props/Water.h"

#include <vector>

#include "game/levelplay/Constants.h"
#include "game/levelplay/GameController.h"
#include "game/levelplay/Man.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider2D.h"

REGISTER_COMPONENT(Water);

void Water::start() { controller_ = GameObject::findObjectOfType<GameController>(); }

void Water::onTriggerEnter2D(Collider2D& other) { reach(other); }

void Water::onTriggerStay2D(Collider2D& other) { reach(other); }

void Water::reach(Collider2D& part) {
    if (failed || finish || !part.compareTag(Constants::Tag::Tag_Man) || !holdsMan(part)) return;
    // Set before the win is reported, so that a further enter or stay event cannot report it
    // again.
    finish = true;
    if (controller_) controller_->onLevelComplete();
    if (!particlePrefab.empty()) SceneLoader::instantiate(particlePrefab, part.transform().position());
    SoundManager::Instance().playSound(SoundManager::Sound::jumpinwater);
}

bool Water::holdsMan(Collider2D& part) const {
    GameObject& o = part.gameObject();
    Man* man = o.getComponentInParent<Man>();
    if (!man) return false;
    // The trunk is the part the fuse's link sits on.
    bool trunk = man->link && man->link->parent() == &o;
    bool head = man->head.get() == &o;
    if (!trunk && !head) return false;
    // The collider's offset is local to the part, so it has to be brought into world space before
    // the overlap test.
    Vec2 middle = o.transform().transformPoint(part.offset());
    std::vector<Collider2D*> own;
    gameObject().getComponents(own);
    // The water may carry several colliders; one trigger that holds the point is enough, and solid
    // ones do not count.
    for (Collider2D* c : own)
        if (c->isTrigger() && c->overlapPoint(middle)) return true;
    return false;
}
