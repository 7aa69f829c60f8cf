#pragma once
// A fail rule written in the level's data, for levels whose ways of losing are places rather than
// tap counts. Lost once the man falls to `minY` or leaves the view; once a prop the level needs is
// gone (`keep`: destroyed, switched off or out of the view, a popped balloon, the rock fallen away
// while the glass it should break is still whole; `keys`: a body gone or out of the view); once a
// body comes to rest inside one of its `zones` (a crate plugging the hole the rain comes through, a
// rock lying on unbroken glass, the man on a ledge the water can no longer reach).
//
// Levels where the man waits for the player's next tap at known places (his starting shelf, the
// loaded cup, the platform stop) list those places as RestZone children of the detector's object.
// Then the man may come to rest only in his places, and each key body only in its own if it has
// any; resting anywhere else loses, while a `rigid` body still moving in the view keeps the level
// alive. Nothing is lost while `clickableCount` taps are still expected.
//
// Scene data names it FailDetectorZones or FailDetector_zones: both are this class.
#include <vector>

#include "game/levelplay/FailDetector.h"
#include "game/levelplay/detectors/RestZone.h"
#include "platform/data/FieldTraits.h"

// {"body": "sprites/crate", "min": [x, y], "max": [x, y]}; without a body the box is the man's:
// his head at rest inside it loses.
struct FailZone {
    Ref<Rigidbody2D> body;
    bool man = true;
    Vec2 min, max;
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

template <>
struct FieldTraits<FailZone> {
    static void read(const Json& v, FailZone& out, ReadContext& ctx);
    static Json write(const FailZone& v);
    static void copy(const FailZone& src, FailZone& dst, const CloneMap& map);
};

// "sprites/rock", or {"object": "sprites/rock", "until": "sprites/glass"}: the object must stay in
// play, in the view, for as long as `until` is there.
struct FailKeep {
    Ref<GameObject> object;
    Ref<GameObject> until;
    bool always = true;  // no `until`
};

template <>
struct FieldTraits<FailKeep> {
    static void read(const Json& v, FailKeep& out, ReadContext& ctx);
    static Json write(const FailKeep& v);
    static void copy(const FailKeep& src, FailKeep& dst, const CloneMap& map);
};

class FailDetectorZones : public FailDetector {
public:
    static constexpr float NO_FLOOR = -1e9f;

    float minY = NO_FLOOR;  // link height at or below which the man is lost
    std::vector<FailZone> zones;
    std::vector<FailKeep> keep;
    std::vector<Ref<Rigidbody2D>> keys;

    void start() override;
    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("minY", &FailDetectorZones::minY)
            .field("zones", &FailDetectorZones::zones)
            .field("keep", &FailDetectorZones::keep)
            .field("keys", &FailDetectorZones::keys);
    }

private:
    bool aNeededPropIsGone() const;
    bool somethingRestsInItsZone() const;
    bool somethingRestsOutsideItsPlaces() const;
    // Whether `point` lies in a place of `body` (nullptr: the man's), and whether it has any.
    bool restsInPlace(const Rigidbody2D* body, Vec2 point) const;
    bool hasPlaces(const Rigidbody2D* body) const;

    std::vector<Ref<RestZone>> places_;
};
