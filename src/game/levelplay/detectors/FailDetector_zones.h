#pragma once
// A fail rule made of places. The man may come to rest only where the level can still be won
// from (his starting shelf, the loaded cup, the platform stop); each key body (the weight, the
// rock, the tank) likewise only in its own places, if it has any. Resting anywhere else, leaving
// the view (a key too), or the man falling below minY loses the level. The places are the
// RestZone children of the detector's object.
#include <vector>

#include "game/levelplay/FailDetector.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

// A rectangle centred on its object where `body` (the man when empty) may rest, as long as
// `whileActive` (when set) is still there: waiting on the shelf is fine only while the trapdoor
// he is waiting for has not been tapped away.
class RestZone : public Component {
public:
    Vec2 size;
    Ref<Rigidbody2D> body;
    Ref<GameObject> whileActive;

    void awake() override;
    bool contains(Vec2 point) const;
    bool counts() const;

    template <class F>
    static void reflect(F& f) {
        f.field("size", &RestZone::size)
            .field("body", &RestZone::body)
            .field("whileActive", &RestZone::whileActive);
    }

private:
    bool conditional_ = false;  // whileActive was set: once it is gone, so is this place
};

class FailDetector_zones : public FailDetector {
public:
    float minY = -8;
    std::vector<Ref<Rigidbody2D>> keys;

    void start() override;
    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("minY", &FailDetector_zones::minY).field("keys", &FailDetector_zones::keys);
    }

private:
    // Whether `point` lies in a zone of `body` (nullptr: the man's), and whether it has any. A key
    // that is gone has failed the level before its zones are asked about.
    bool restsInZone(const Rigidbody2D* body, Vec2 point) const;
    bool hasZones(const Rigidbody2D* body) const;

    std::vector<Ref<RestZone>> zones_;
};
