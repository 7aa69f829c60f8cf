#pragma once
// A fail rule written in the level's data, for levels whose ways of losing are places rather than
// tap counts: the man fallen to `minY` or out of the view, a body come to rest inside a box (a crate
// plugging the hole the rain comes through, a rock lying on unbroken glass), the man at rest inside
// a box (a ledge the water can no longer reach), or a key prop gone before its work is done (a
// popped balloon, a rock fallen out of the view while the glass it should break is still whole).
#include <vector>

#include "game/levelplay/FailDetector.h"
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
    std::vector<FailKeep> keep;  // lost once one of these is destroyed, inactive or out of view

    bool isFail() override;

    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("minY", &FailDetectorZones::minY)
            .field("zones", &FailDetectorZones::zones)
            .field("keep", &FailDetectorZones::keep);
    }
};
