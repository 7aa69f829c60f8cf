#include "platform/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/time/Time.h"

REGISTER_COMPONENT(ScrollView);

bool ScrollView::bounds(Rect& view, Rect& contentRect) const {
    auto* rt = getComponent<RectTransform>();
    RectTransform* c = content.get();
    if (!rt || !c || !c->gameObject().parent()) return false;
    // Both rectangles in the space of the content's parent (the view itself, or its viewport).
    LayoutFrame parent = layoutFrameOf(c->gameObject());
    Affine2D fromView = parent.toCanvas.inverse() * rt->localToCanvas();
    Rect r = rt->rect();
    Vec2 a = fromView.apply(r.min()), b = fromView.apply(r.max());
    view = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    Rect own;
    Vec2 pivot;
    c->place(parent.rect, own, pivot);
    Vec2 s = c->gameObject().transform().localScale();
    contentRect = {pivot.x + own.x * s.x, pivot.y + own.y * s.y, own.width * s.x, own.height * s.y};
    return true;
}

float ScrollView::verticalNormalizedPosition() const {
    Rect view, c;
    if (!bounds(view, c) || c.height <= view.height) return 1.f;
    return mathf::clamp01((view.y - c.y) / (c.height - view.height));
}

void ScrollView::setVerticalNormalizedPosition(float value) {
    Rect view, c;
    if (!bounds(view, c)) return;
    float targetY = view.y - mathf::clamp01(value) * std::max(0.f, c.height - view.height);
    if (c.height <= view.height) targetY = view.max().y - c.height;
    content->anchoredPosition.y += targetY - c.y;
    velocity_.y = 0;
}

float ScrollView::horizontalNormalizedPosition() const {
    Rect view, c;
    if (!bounds(view, c) || c.width <= view.width) return 0.f;
    return mathf::clamp01((view.x - c.x) / (c.width - view.width));
}

void ScrollView::setHorizontalNormalizedPosition(float value) {
    Rect view, c;
    if (!bounds(view, c)) return;
    float targetX = view.x - mathf::clamp01(value) * std::max(0.f, c.width - view.width);
    content->anchoredPosition.x += targetX - c.x;
    velocity_.x = 0;
}

Vec2 ScrollView::move(Vec2 delta) {
    Rect view, c;
    if (!bounds(view, c)) return delta;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // The content may go as far as lining up its far edge with the view's, no further; content
    // smaller than the view stays at its top / left.
    auto clampAxis = [](float d, float cMin, float cSize, float vMin, float vSize, bool topFirst) {
        float lo, hi;  // allowed range of the content's min edge
        if (cSize <= vSize) {
            lo = hi = topFirst ? vMin + vSize - cSize : vMin;
        } else {
            lo = vMin + vSize - cSize;
            hi = vMin;
        }
        float target = std::clamp(cMin + d, std::min(lo, cMin), std::max(hi, cMin));
        // Once inside the range, stay inside it.
        if (cMin >= lo && cMin <= hi) target = std::clamp(cMin + d, lo, hi);
        return target - cMin;
    };
    Vec2 taken{clampAxis(delta.x, c.x, c.width, view.x, view.width, false),
               clampAxis(delta.y, c.y, c.height, view.y, view.height, true)};
    content->anchoredPosition += taken;
    return delta - taken;
}

void ScrollView::beginDrag() {
    dragging_ = true;
    velocity_ = {};
    dragSinceUpdate_ = {};
}

void ScrollView::drag(Vec2 canvasDelta) {
    if (!dragging_ || !content) return;
    LayoutFrame parent = layoutFrameOf(content->gameObject());
    Vec2 delta = parent.toCanvas.inverse().applyVector(canvasDelta);
    Vec2 left = move(delta);
    dragSinceUpdate_ += delta - left;
}

void ScrollView::endDrag() { dragging_ = false; }

void ScrollView::scrollWheel(Vec2 notches) {
    if (dragging_) return;
    velocity_ = {};
    move(Vec2{-notches.x, -notches.y} * scrollSensitivity);
}

void ScrollView::centreOn(const RectTransform& item) {
    Rect view, c;
    if (!bounds(view, c)) return;
    LayoutFrame parent = layoutFrameOf(content->gameObject());
    Vec2 centre = (parent.toCanvas.inverse() * item.localToCanvas()).apply(item.rect().center());
    // The content's lowest and highest allowed min edge: its top at the view's top, its bottom at
    // the view's bottom (its left at the view's left, its right at the view's right).
    auto target = [](float cMin, float cSize, float vMin, float vSize, float shift, bool topFirst) {
        if (cSize <= vSize) return topFirst ? vMin + vSize - cSize : vMin;
        return std::clamp(cMin + shift, vMin + vSize - cSize, vMin);
    };
    Vec2 to = c.min();
    if (vertical) to.y = target(c.y, c.height, view.y, view.height, view.center().y - centre.y, true);
    if (horizontal) to.x = target(c.x, c.width, view.x, view.width, view.center().x - centre.x, false);
    content->anchoredPosition += to - c.min();
    velocity_ = {};
}

void ScrollView::update() {
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    if (dragging_) {
        // The speed of the last moments of the drag, smoothed, becomes the coasting speed.
        velocity_ = Vec2::lerp(velocity_, dragSinceUpdate_ / dt, std::min(1.f, dt * 10.f));
        dragSinceUpdate_ = {};
        return;
    }
    if (!inertia || velocity_.sqrLength() < 1.f) {
        velocity_ = {};
        return;
    }
    velocity_ *= std::pow(decelerationRate, dt);
    Vec2 left = move(velocity_ * dt);
    // Hitting an edge stops the motion along that axis.
    if (std::abs(left.x) > 1e-4f) velocity_.x = 0;
    if (std::abs(left.y) > 1e-4f) velocity_.y = 0;
}
