/*
 * Answers the first usable body to enter the trigger by making a balloon, tying it on and
 * destroying the generator. onTriggerEnter2D chooses the place and the tie, the man's link or the
 * body itself, and spawn builds the balloon there. hasGen is set only once those are known, so an
 * unfit visitor changes nothing.
 */
#include "game/levelplay/props/GenBalloon.h"

#include "game/levelplay/Man.h"
#include "game/levelplay/props/Linescript.h"
#include "game/levelplay/props/Portal.h"
#include "game/ui/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"

REGISTER_COMPONENT(GenBalloon);

void GenBalloon::onTriggerEnter2D(Collider2D& other) {
    // More colliders may enter before the object is really gone; this keeps it to one balloon.
    if (hasGen || gameObject().isDestroying()) return;
    GameObject* balloon = nullptr;
    if (Man* man = Portal::getMan(other.gameObject().transform())) {
        if (!man->head || !man->link) return;
        hasGen = true;
        GameObject& link = *man->link;
        link.transform().setRotation(0);
        // The link may be a plain point on a body part: the balloon then hangs on that part.
        balloon = spawn(man->head->transform().position(), link.getComponentInParent<Rigidbody2D>(), link);
    } else {
        auto* body = other.gameObject().getComponent<Rigidbody2D>();
        if (!body) return;
        hasGen = true;
        balloon = spawn(body->position(), body, body->gameObject());
    }
    // Raised before the generator is destroyed, so listeners can still use both objects. Without a
    // balloon there is no signal, but the generator goes all the same.
    if (balloon) onGenBalloon.raise(gameObject(), *balloon);
    SoundManager::Instance().playSound(SoundManager::Sound::bubble);
    GameObject::destroy(&gameObject());
}

GameObject* GenBalloon::spawn(Vec2 at, Rigidbody2D* tiedTo, GameObject& tieObject) {
    // A body at (2, 3) gets its balloon at (2, 4.5).
    Vec2 above = at + Vec2(0, BALLOON_HEIGHT);
    GameObject* balloon = balloonPrefab.empty() ? nullptr : SceneLoader::instantiate(balloonPrefab, above);
    if (balloon) {
        balloon->transform().setRotation(0);
        // The hinge needs a rigid body, while the line below is drawn to tieObject, which need not
        // have one.
        if (auto* hinge = balloon->getComponent<HingeJoint2D>()) hinge->setConnectedBody(tiedTo);
        if (auto* line = balloon->getComponent<Linescript>()) line->ConnectedObj = &tieObject;
        if (auto* body = balloon->getComponent<Rigidbody2D>()) {
            body->setMass(mass);
            body->setGravityScale(gravity);
            body->setDrag(drag);
        }
    }
    if (!partical.empty()) SceneLoader::instantiate(partical, above);
    return balloon;
}
