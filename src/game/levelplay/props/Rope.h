/*
 * Declares a data-only component and the two enums it stores. Each enum has an enumNames overload
 * that pairs its values with their names, and reflect lists the component's fields under theirs.
 */
#pragma once
// The settings of a rope as the scene data gives them. The rope itself is its chain of jointed
// segments in the scene; nothing reads these.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/data/FieldTraits.h"
#include "platform/render/Sprite.h"

enum class SegmentSelectionMode { RoundRobin, Random };
// The unnamed argument serves only to pick the overload by enum type; its value is ignored. A new
// enumerator needs an entry in the list too, or it has no name there.
inline const EnumNameList<SegmentSelectionMode>& enumNames(SegmentSelectionMode) {
    static const EnumNameList<SegmentSelectionMode> n{{"RoundRobin", SegmentSelectionMode::RoundRobin},
                                                      {"Random", SegmentSelectionMode::Random}};
    return n;
}

enum class LineOverflowMode { Round, Shrink, Extend };
inline const EnumNameList<LineOverflowMode>& enumNames(LineOverflowMode) {
    // Static because the function returns a reference: the list is built on the first call and
    // outlives it.
    static const EnumNameList<LineOverflowMode> n{{"Round", LineOverflowMode::Round},
                                                  {"Shrink", LineOverflowMode::Shrink},
                                                  {"Extend", LineOverflowMode::Extend}};
    return n;
}

class Rope : public Component {
public:
    // Plain pointers: the component does not own the sprites and does not delete them.
    std::vector<const Sprite*> segmentSprites;
    SegmentSelectionMode segmentSelectionMode = SegmentSelectionMode::RoundRobin;
    LineOverflowMode overflowMode = LineOverflowMode::Round;
    float bendLimit = 45;
    bool useBendLimit = true;
    bool jointBreaking = false;
    float breakForce = 100;
    std::vector<Ref<GameObject>> nodes;

    template <class F>
    static void reflect(F& f) {
        // The quoted names are separate from the members, so renaming a member does not change the
        // name it is listed under.
        f.field("segmentSprites", &Rope::segmentSprites)
            .field("segmentSelectionMode", &Rope::segmentSelectionMode)
            .field("overflowMode", &Rope::overflowMode)
            .field("bendLimit", &Rope::bendLimit)
            .field("useBendLimit", &Rope::useBendLimit)
            .field("jointBreaking", &Rope::jointBreaking)
            .field("breakForce", &Rope::breakForce)
            .field("nodes", &Rope::nodes);
    }
};
