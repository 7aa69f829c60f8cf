/*
 * Follows one press at a time: the button going down picks a prop and its track, holding slides
 * the prop along that track, and release decides between a drag and a tap. Only a tap dismisses
 * the prop. During a hint, the helper can refuse the prop at the press or undo the action at
 * release. The static track functions convert between points and signed distances, so that moves
 * can be expressed as a single number.
 */
#include "game/levelplay/props/ClickAndMove.h"

#include <cmath>
#include <optional>

#include "game/hints/HintHelpter.h"
#include "game/levelplay/Constants.h"
#include "game/levelplay/props/MoveTrail.h"
#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Widgets.h"

REGISTER_COMPONENT(ClickAndMove);

void ClickAndMove::awake() { hintHelper = GameObject::findObjectOfType<HintHelpter>(); }

void ClickAndMove::update() {
    Camera* camera = Camera::main();
    if (!camera || Widgets::isPointerOverInterface()) return;

    if (Input::getMouseButtonDown(0)) {
        move = false;
        downObj = getPointerObj();
        // Forgetting the prop here makes the rest of this press do nothing.
        if (downObj && hintHelper && hintHelper->isInHint && !hintHelper->expects(downObj.get()))
            downObj = nullptr;
        if (!downObj) return;
        downPos = downObj->transform().position();
        track(*downObj, start, end);
    } else if (Input::getMouseButton(0) && !Input::getMouseButtonUp(0)) {
        if (!downObj) return;
        Vec2 to = Point2LinePoint(camera->screenToWorldPoint(Input::mousePosition()), start, end);
        downObj->transform().setPosition(to);
        // Once set, this stays set until the next press, so dragging a prop away and back still
        // counts as a drag.
        if (Vec2::distance(downPos, to) > DRAG_DISTANCE) move = true;
    } else if (Input::getMouseButtonUp(0)) {
        GameObject* prop = downObj.get();
        // Cleared before anything else so that every return below leaves no prop held.
        downObj = nullptr;
        if (!prop) return;
        // Not what the hint asks for: the prop goes back to where the step found it.
        if (hintHelper && hintHelper->isInHint && !hintHelper->checkRelease(*prop, move))
            return prop->transform().setPosition(downPos);
        // A drag is recorded as its signed distance along the track, a tap as no distance.
        if (hintHelper)
            hintHelper->record(
                *prop, move ? std::optional(trackDistance(*prop, downPos, prop->transform().position()))
                            : std::nullopt);
        if (move) return;
        prop->setActive(false);
        if (!particles.empty()) SceneLoader::instantiate(particles, prop->transform().position());
        onDismiss.raise(*prop);
    }
}

GameObject* ClickAndMove::getPointerObj() const {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    // A ray of zero length tests just the point under the pointer.
    RaycastHit2D hit = Physics2D::raycast(camera->screenToWorldPoint(Input::mousePosition()), {0, 0}, 0);
    if (hit && hit.collider->compareTag(Constants::Tag::Tag_Clickable_movable))
        return &hit.collider->gameObject();
    return nullptr;
}

Vec2 ClickAndMove::Point2LinePoint(Vec2 point, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float lengthSq = ab.sqrLength();
    // Projects the point onto the line through a and b. From (0, 0) to (10, 0), the point (3, 4)
    // gives 30 / 100, so q is (3, 0). Coinciding ends would divide by zero, so q is then a.
    Vec2 q = lengthSq > 0 ? a + ab * (Vec2::dot(point - a, ab) / lengthSq) : a;
    float total = Vec2::distance(a, b), aq = Vec2::distance(a, q), qb = Vec2::distance(q, b);
    // On the segment the two parts add up to the whole, 3 + 7 = 10. For q at (12, 0) they give 12
    // + 2 = 14, so the nearer end, b, is returned.
    if (std::abs(total - (qb + aq)) <= ON_SEGMENT_TOLERANCE) return q;
    return aq <= qb ? a : b;
}

void ClickAndMove::track(GameObject& prop, Vec2& start, Vec2& end) {
    // A prop without a track stays where it is.
    start = end = prop.transform().position();
    if (auto* trail = prop.getComponent<MoveTrail>()) {
        if (trail->start) start = trail->start->transform().position();
        if (trail->end) end = trail->end->transform().position();
    }
}

namespace {
// Unit vector from start to end, or zero when they coincide, which leaves a prop without a track
// unmoved.
Vec2 trackDirection(Vec2 start, Vec2 end) {
    const float length = Vec2::distance(start, end);
    return length > 0 ? (end - start) * (1 / length) : Vec2{0, 0};
}
}  // namespace

// Steps from `from` by a signed distance and clamps the result to the track, so overshooting stops
// at an end.
Vec2 ClickAndMove::trackPoint(GameObject& prop, Vec2 from, float distance) {
    Vec2 a, b;
    track(prop, a, b);
    return Point2LinePoint(from + trackDirection(a, b) * distance, a, b);
}

float ClickAndMove::trackDistance(GameObject& prop, Vec2 from, Vec2 to) {
    Vec2 a, b;
    track(prop, a, b);
    // Projection drops any sideways part, and movement towards the start is negative: on a track
    // from (0, 0) to (10, 0), going from (6, 0) to (2, 0) gives -4.
    return Vec2::dot(to - from, trackDirection(a, b));
}
