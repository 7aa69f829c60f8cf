#pragma once
// A scrolling window onto a larger `content` rectangle (usually a child anchored at the top).
// A drag that starts on it (or on a button inside it, once the pointer has moved a little) moves
// the content, clamped to its edges; on release the content coasts on and slows down
// (`decelerationRate`: the share of speed left after one second). The view clips its children to
// its rectangle. The mouse wheel over it scrolls it by `scrollSensitivity` canvas units a notch.
// Motion runs on real time, so lists scroll behind a stopped game clock.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/widgets/RectTransform.h"

class ScrollView : public Component {
public:
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 120.f;

    // 0 bottom .. 1 top of the content in view (1 when it all fits).
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value);
    // 0 left .. 1 right.
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float value);
    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // From the pointer routing: a drag by `canvasDelta` canvas units.
    void beginDrag();
    void drag(Vec2 canvasDelta);
    void endDrag();
    // From the pointer routing: the wheel turned by `notches` (y > 0: towards the top).
    void scrollWheel(Vec2 notches);
    // Scrolls so that `item` (inside the content) sits in the middle of the view, as near as the
    // content's edges allow; content shorter than the view stays at its top.
    void centreOn(const RectTransform& item);

    void update() override;

    template <class F>
    static void reflect(F& f) {
        f.field("content", &ScrollView::content);
        f.field("vertical", &ScrollView::vertical);
        f.field("horizontal", &ScrollView::horizontal);
        f.field("inertia", &ScrollView::inertia);
        f.field("decelerationRate", &ScrollView::decelerationRate);
        f.field("scrollSensitivity", &ScrollView::scrollSensitivity);
    }

private:
    // The content's and the view's rectangles in the content's parent space.
    bool bounds(Rect& view, Rect& contentRect) const;
    // Moves the content by `delta` (parent units), kept within its edges; returns the part not taken.
    Vec2 move(Vec2 delta);

    Vec2 velocity_;
    Vec2 dragSinceUpdate_;
    bool dragging_ = false;
};
