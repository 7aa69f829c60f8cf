/*
 * Loads a level's loss rules from JSON and judges them once the taps are spent. The FieldTraits
 * functions read, write and clone zones and kept props, and start gathers the RestZone components
 * below the detector. isFail then tests the man's height and view, the needed props, the losing
 * zones and last the allowed places. That order matters: aNeededPropIsGone has already ruled out
 * null keys when somethingRestsOutsideItsPlaces dereferences them.
 */
#include "game/levelplay/detectors/FailDetectorZones.h"

#include "game/levelplay/Man.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

// The levels written for the resting places name the rule FailDetector_zones. The alias registers
// first so that the class's own name is the one its instances are written under.
[[maybe_unused]] static const bool registered_FailDetector_zones =
    TypeRegistry::add<FailDetectorZones>("FailDetector_zones");
REGISTER_COMPONENT(FailDetectorZones);

void FieldTraits<FailZone>::read(const Json& v, FailZone& out, ReadContext& ctx) {
    if (!v.is_object() || !v.contains("min") || !v.contains("max"))
        ctx.fail("a zone is {\"body\": path, \"min\": [x, y], \"max\": [x, y]}, got " + v.dump());
    FieldTraits<Vec2>::read(v["min"], out.min, ctx);
    FieldTraits<Vec2>::read(v["max"], out.max, ctx);
    if (out.min.x > out.max.x || out.min.y > out.max.y) ctx.fail("a zone's min lies beyond its max");
    // A zone without a body is the man's. The flag keeps it apart from a zone whose body reference
    // is empty, which is skipped when zones are tested.
    out.man = !v.contains("body");
    if (!out.man) FieldTraits<Ref<Rigidbody2D>>::read(v["body"], out.body, ctx);
}

Json FieldTraits<FailZone>::write(const FailZone& v) {
    Json j{{"min", FieldTraits<Vec2>::write(v.min)}, {"max", FieldTraits<Vec2>::write(v.max)}};
    if (!v.man) j["body"] = FieldTraits<Ref<Rigidbody2D>>::write(v.body);
    return j;
}

void FieldTraits<FailZone>::copy(const FailZone& src, FailZone& dst, const CloneMap& map) {
    dst = src;
    // The assignment brings over the plain fields; the reference is then copied again through the
    // map, so that a cloned level can refer to its own body.
    FieldTraits<Ref<Rigidbody2D>>::copy(src.body, dst.body, map);
}

void FieldTraits<FailKeep>::read(const Json& v, FailKeep& out, ReadContext& ctx) {
    // The short form leaves always as it was; only the object form clears it. write mirrors this
    // by giving a bare path when always is set.
    if (v.is_string()) {
        FieldTraits<Ref<GameObject>>::read(v, out.object, ctx);
        return;
    }
    if (!v.is_object() || !v.contains("object") || !v.contains("until"))
        ctx.fail("a kept prop is a path or {\"object\": path, \"until\": path}, got " + v.dump());
    FieldTraits<Ref<GameObject>>::read(v["object"], out.object, ctx);
    FieldTraits<Ref<GameObject>>::read(v["until"], out.until, ctx);
    out.always = false;
}

Json FieldTraits<FailKeep>::write(const FailKeep& v) {
    Json object = FieldTraits<Ref<GameObject>>::write(v.object);
    if (v.always) return object;
    return Json{{"object", object}, {"until", FieldTraits<Ref<GameObject>>::write(v.until)}};
}

void FieldTraits<FailKeep>::copy(const FailKeep& src, FailKeep& dst, const CloneMap& map) {
    dst = src;
    FieldTraits<Ref<GameObject>>::copy(src.object, dst.object, map);
    FieldTraits<Ref<GameObject>>::copy(src.until, dst.until, map);
}

void FailDetectorZones::start() {
    FailDetector::start();
    for (RestZone* place : gameObject().getComponentsInChildren<RestZone>(true)) places_.emplace_back(place);
}

bool FailDetectorZones::isFail() {
    if (clickableCount > 0) return false;
    // This rule does not wait for rest: a man still falling has lost as soon as his link reaches
    // minY.
    if (linkHeight() <= minY) return true;
    if (checkManInScreen && !man->isInScreen()) return true;
    if (aNeededPropIsGone() || somethingRestsInItsZone()) return true;
    // With no places at all, restsInPlace would refuse every position and each resting man would
    // lose, so such levels skip the rule.
    return !places_.empty() && somethingRestsOutsideItsPlaces();
}

// A kept prop must exist, be active and be in view, but one with an until object is needed only
// while that object is active. A key has only to exist and be in view.
bool FailDetectorZones::aNeededPropIsGone() const {
    for (const FailKeep& kept : keep) {
        if (!kept.always && (!kept.until || !kept.until->activeInHierarchy())) continue;  // its work is done
        const GameObject* o = kept.object.get();
        if (!o || !o->activeInHierarchy() || !isInScreen(o->transform().position())) return true;
    }
    for (const auto& key : keys)
        if (!key || !isInScreen(key->position())) return true;
    return false;
}

// The man is placed by his head here, whereas the height rule and the allowed places use his link.
// Passing through a zone is no loss; the man or body must have stopped in it.
bool FailDetectorZones::somethingRestsInItsZone() const {
    for (const FailZone& zone : zones) {
        if (zone.man) {
            if (zone.contains(headObject().transform().position()) && manAtRest()) return true;
        } else if (zone.body && zone.body->gameObject().activeInHierarchy() &&
                   zone.contains(zone.body->position()) && !isMoving(*zone.body)) {
            return true;
        }
    }
    return false;
}

// Gives no verdict while a body in view or the man still moves; bodies out of view are not waited
// for. After that a loss needs either the man's link outside his places, or a resting key that has
// places but lies in none of them.
bool FailDetectorZones::somethingRestsOutsideItsPlaces() const {
    for (const auto& rb : rigid)
        if (rb && isInScreen(rb->position()) && isMoving(*rb)) return false;
    if (!manAtRest()) return false;
    if (!restsInPlace(nullptr, man->link->transform().position())) return true;
    for (const auto& key : keys)
        if (!isMoving(*key) && hasPlaces(key.get()) && !restsInPlace(key.get(), key->position())) return true;
    return false;
}

// A null body stands for the man. Places may overlap or be several for one body, and lying in a
// single one that counts is enough.
bool FailDetectorZones::restsInPlace(const Rigidbody2D* body, Vec2 point) const {
    for (const auto& place : places_)
        if (place && place->body.get() == body && place->counts() && place->contains(point)) return true;
    return false;
}

// Does not ask counts(), so a key whose places have all stopped counting still has places, and its
// rest is then a loss. A key with no places may rest anywhere in view.
bool FailDetectorZones::hasPlaces(const Rigidbody2D* body) const {
    for (const auto& place : places_)
        if (place && place->body.get() == body) return true;
    return false;
}
