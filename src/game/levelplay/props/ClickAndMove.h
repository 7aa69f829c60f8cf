#pragma once
// Props tagged "clickable_movable" can be dragged along their MoveTrail or tapped away. A press
// takes the prop under the pointer; while held it follows the pointer's nearest point on the track;
// a release after less than DRAG_DISTANCE of travel removes it. During a hint only the prop of the
// waiting step may be pressed, and a release that does not take the step puts it back.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

class GameObject;
class HintHelpter;

class ClickAndMove : public Component {
public:
    static constexpr float DRAG_DISTANCE = 0.5f;
    // How far off the segment a projected point may seem, by rounding, and still count as on it.
    static constexpr float ON_SEGMENT_TOLERANCE = 0.1f;

    std::string particles;  // template path of the effect left where a prop was tapped away
    Signal<GameObject&> onDismiss;
    Ref<GameObject> downObj;
    Vec2 downPos;
    bool move = false;
    Vec2 start;  // the track, in world space, taken at the press
    Vec2 end;
    Ref<HintHelpter> hintHelper;  // found when the level is created

    void awake() override;
    void update() override;

    // The movable prop under the pointer, or null.
    GameObject* getPointerObj() const;
    // The point of the segment A-B that a pointer at `point` drags to.
    static Vec2 Point2LinePoint(Vec2 point, Vec2 linePoint1, Vec2 linePoint2);
    // The ends of `prop`'s track in world space; both at the prop for a prop without one.
    static void track(GameObject& prop, Vec2& start, Vec2& end);
    // Where `prop` goes when dragged `distance` along its track from `from` (toward the track's
    // end; negative toward its start), kept on the track.
    static Vec2 trackPoint(GameObject& prop, Vec2 from, float distance);
    // How far `prop` went along its track from `from` to `to`, signed as trackPoint takes it.
    static float trackDistance(GameObject& prop, Vec2 from, Vec2 to);

    template <class F>
    static void reflect(F& f) {
        f.field("particles", &ClickAndMove::particles);
    }
};
