/*
 * Applies the glue's pull in two ways. Dynamic bodies in the trigger area exchange forces with the
 * block directly, while contacts with other objects are kept as anchors in staticForceAnchor,
 * which the collision callbacks fill and empty and lateUpdate() turns into force and drag.
 */
#include "game/levelplay/props/Adhesive.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/time/Time.h"

REGISTER_COMPONENT(Adhesive);

bool Adhesive::isDynamic(const GameObject& object) {
    auto* body = object.getComponent<Rigidbody2D>();
    return body && body->bodyType() == RigidbodyType2D::Dynamic;
}

void Adhesive::start() { mineRB = getComponent<Rigidbody2D>(); }

// The key only gives identity, so the entry must also still hold a live object.
GameObject* Adhesive::anchorOn(const GameObject& touched) const {
    for (auto& e : staticForceAnchor)
        if (e.key == &touched && e.touched) return e.anchor.get();
    return nullptr;
}

void Adhesive::onTriggerStay2D(Collider2D& other) {
    auto* body = other.gameObject().getComponent<Rigidbody2D>();
    if (!body || body->bodyType() != RigidbodyType2D::Dynamic || !mineRB) return;
    // The direction runs from the other object to the block, and the two forces are equal and
    // opposite. Being normalized, the pull does not weaken with distance.
    Vec2 d = (transform().position() - other.transform().position()).normalized();
    body->addForce(d * force);
    mineRB->addForce(d * -force);
}

void Adhesive::onCollisionEnter2D(const Collision2D& collision) {
    GameObject* touched = collision.gameObject;
    if (!touched || isDynamic(*touched)) return;
    GameObject* anchor = GameObject::create("anchor", touched);
    // Without contact points the touched object's own position serves as the anchor.
    anchor->transform().setPosition(collision.contacts.empty() ? touched->transform().position()
                                                               : collision.contacts.front().point);
    auto it = std::find_if(staticForceAnchor.begin(), staticForceAnchor.end(),
                           [&](const AnchorEntry& e) { return e.key == touched; });
    if (it == staticForceAnchor.end()) {
        staticForceAnchor.push_back({touched, touched, anchor});
    } else {
        // A new contact with the same object: the old anchor has nothing left to mark.
        if (it->anchor) GameObject::destroy(it->anchor.get());
        *it = {touched, touched, anchor};
    }
}

void Adhesive::onCollisionExit2D(const Collision2D& collision) {
    GameObject* touched = collision.gameObject;
    // An object that has turned dynamic since the contact began keeps its entry here; lateUpdate()
    // drops it.
    if (!touched || isDynamic(*touched)) return;
    auto it = std::find_if(staticForceAnchor.begin(), staticForceAnchor.end(),
                           [&](const AnchorEntry& e) { return e.key == touched; });
    if (it == staticForceAnchor.end()) return;
    if (it->anchor) GameObject::destroy(it->anchor.get());
    staticForceAnchor.erase(it);
}

void Adhesive::lateUpdate() {
    if (Time::timeScale() == 0 || !mineRB) return;
    // Erasing waits until the loop is over so that indices and references stay valid. The last
    // match wins: if entries 1 and 3 are stale, 3 goes now and 1 on a later frame.
    int stale = -1;
    for (std::size_t i = 0; i < staticForceAnchor.size(); ++i) {
        const AnchorEntry& e = staticForceAnchor[i];
        if (!e.touched || !e.touched->activeSelf() || isDynamic(*e.touched) || !e.anchor) {
            stale = static_cast<int>(i);
            continue;
        }
        Vec2 d = (e.anchor->transform().position() - transform().position()).normalized();
        // Scaling by mass gives the same acceleration to any block: at 500, a mass of 2 gets a
        // force of 1000.
        mineRB->addForce(d * (forceOnStatic * mineRB->mass()));
    }
    // One stale entry a frame; the rest wait for later frames.
    if (stale >= 0) staticForceAnchor.erase(staticForceAnchor.begin() + stale);
    // Chosen after the removal, so a block that has just lost its last anchor turns freely again
    // at once.
    mineRB->setAngularDrag(staticForceAnchor.empty() ? FREE_ANGULAR_DRAG : STUCK_ANGULAR_DRAG);
}
