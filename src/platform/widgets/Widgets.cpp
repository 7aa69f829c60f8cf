/*
 * Runs the interface: lays out, paints and hit-tests the object trees under the root canvases, and
 * turns touches and the wheel into button and scroll view calls. beginFrame() lays out before
 * routing, so pointers are tested against up-to-date rectangles; collectLayers() lays out again
 * before listing the canvases to draw. paintTree() and hitTree() walk the same tree in opposite
 * orders and both get their frames from childFrame(). A press lives in `pointers_`, keyed by
 * finger, from its Began phase until it ends or is cancelled.
 */
#include "platform/widgets/Widgets.h"

#include <algorithm>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/ScrollView.h"

namespace {
template <class T>
T* enabledComponent(const GameObject& o) {
    // A disabled component does not hide a later enabled one of the same type.
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled() && !t->isDestroying()) return t;
    return nullptr;
}

// The nearest enabled T on the object or above it, inside its canvas.
template <class T>
T* handlerAbove(GameObject* o) {
    // Accepts null, so the result of raycast() can be passed straight in. The root canvas's own
    // object is still searched before the climb stops.
    for (; o; o = o->parent()) {
        if (auto* t = enabledComponent<T>(*o)) return t;
        if (auto* c = o->getComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return nullptr;
}

// No value means unclipped, whereas an empty rectangle hides everything. A clip from 0 to 100 and
// a box from 80 to 150 leave 80 to 100; boxes that don't meet get size 0, not a negative one.
std::optional<SDL_FRect> intersect(const std::optional<SDL_FRect>& clip, SDL_FRect r) {
    if (!clip) return r;
    float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
    float x1 = std::min(clip->x + clip->w, r.x + r.w), y1 = std::min(clip->y + clip->h, r.y + r.h);
    return SDL_FRect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Upright box around the four transformed corners. For a turned scroll view it is larger than the
// view: a 100 by 100 square at 45 degrees gives a box about 141 wide.
SDL_FRect screenBox(const Affine2D& toScreen, const Rect& r) {
    Vec2 pts[4] = {toScreen.apply(r.min()), toScreen.apply({r.max().x, r.y}), toScreen.apply(r.max()),
                   toScreen.apply({r.x, r.max().y})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// `alpha` and `clip` are passed by value, so what a subtree does to them never reaches its
// siblings. Alpha multiplies downwards: a group at 0.5 inside another at 0.5 paints at 0.25.
void paintTree(GameObject& o, const LayoutFrame& parent, Painter& painter, float alpha,
               std::optional<SDL_FRect> clip, float ppu) {
    if (!o.activeInHierarchy() || o.isDestroying()) return;
    LayoutFrame frame = childFrame(parent, o);
    if (auto* g = o.getComponent<CanvasGroup>()) alpha *= g->alpha;
    if (alpha <= 0) return;
    Button* button = enabledComponent<Button>(o);
    // Changes the frame handed to the children, so a label shrinks with its pressed button. The
    // button's tint below, in contrast, colours only graphics on the button's own object.
    if (button && button->isPressed())
        frame.toCanvas = frame.toCanvas * Affine2D::scaling({button->pressedScale, button->pressedScale});
    Affine2D toScreen = Affine2D::scaling({ppu, ppu}) * frame.toCanvas;
    Color tint{1, 1, 1, alpha};
    if (button) {
        if (!button->isInteractable())
            tint = times(tint, button->disabledColor);
        else if (button->isPressed())
            tint = times(tint, button->pressedColor);
    }
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->isDestroying()) {
            // Set again for each graphic, since the subtree painted before may have left its own
            // clip in the painter.
            painter.setClip(clip);
            g->paint({painter, toScreen, frame.rect, tint, ppu});
        }
    // Narrowed only after the object's own graphics, so a view's background is not cut by its own
    // box.
    if (enabledComponent<ScrollView>(o)) clip = intersect(clip, screenBox(toScreen, frame.rect));
    // Children may be added while painting (never by the engine's own widgets); index, not iterate.
    for (std::size_t i = 0; i < o.childCount(); ++i) paintTree(*o.child(i), frame, painter, alpha, clip, ppu);
}

// Children go before their parent and the last child first, so the hit is what was painted on top.
// Alpha plays no part: a fully faded group still catches the pointer unless `blocksRaycasts` is
// off.
GameObject* hitTree(GameObject& o, const LayoutFrame& parent, Vec2 point) {
    if (!o.activeInHierarchy() || o.isDestroying()) return nullptr;
    if (auto* g = o.getComponent<CanvasGroup>(); g && !g->blocksRaycasts) return nullptr;
    // Leaves out the pressed scale used in painting, so a button's hit area does not shrink under
    // the finger.
    LayoutFrame frame = childFrame(parent, o);
    Vec2 local = frame.toCanvas.inverse().apply(point);
    bool inside = frame.rect.contains(local);
    // Children may reach beyond their parent and are tested even when it is missed, except in a
    // scroll view, which clips them.
    if (inside || !enabledComponent<ScrollView>(o))
        for (std::size_t i = o.childCount(); i-- > 0;)
            if (GameObject* hit = hitTree(*o.child(i), frame, point)) return hit;
    // An object without a raycast target lets the point through, so a plain label on a button
    // yields the button.
    if (inside)
        for (auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get());
                g && g->enabled() && g->raycastTarget && !g->isDestroying())
                return &o;
    return nullptr;
}

// Heights travel up within one pass, but a width set by an outer group reaches the groups inside
// it only on the next pass.
void layoutTree(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    // Children first, so a group that fits its height is measured before its parent places it.
    for (std::size_t i = 0; i < o.childCount(); ++i) layoutTree(*o.child(i));
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled()) g->layout();
}
}  // namespace

Widgets::Widgets() {
    Engine::get().system<Renderer>().addSource(this);
    // Made now, not from inside a frame step, where a new system would change the list being run.
    Engine::get().system<Input>();
}

std::vector<Canvas*> Widgets::rootCanvases() {
    std::vector<Canvas*> out;
    GameObject::visitActive([&](GameObject& o) {
        if (auto* c = enabledComponent<Canvas>(o); c && c->isRootCanvas()) out.push_back(c);
        return false;
    });
    return out;
}

void Widgets::updateLayout() {
    for (Canvas* c : rootCanvases()) layoutTree(c->gameObject());
}

void Widgets::beginFrame() {
    updateLayout();
    route();
}

void Widgets::collectLayers(std::vector<LayerEntry>& out) {
    updateLayout();
    for (Canvas* c : rootCanvases()) out.push_back({c, c->sortingOrder, c->isOverlay()});
}

void Widgets::paintCanvas(Canvas& canvas, Painter& painter) {
    // The empty starting frame is never used for layout under a root canvas, because childFrame()
    // replaces it with the canvas's own.
    paintTree(canvas.gameObject(), {}, painter, 1.f, std::nullopt, canvas.scaleFactor());
}

GameObject* Widgets::raycast(Vec2 screen) {
    auto roots = rootCanvases();
    std::vector<std::pair<Canvas*, int>> canvases;
    for (int i = 0; i < int(roots.size()); ++i) canvases.push_back({roots[i], i});
    // Top-most first: the reverse of drawing order (among equals the later in the scene is on top).
    std::sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) {
        // Overlays come before all others whatever their order: an overlay at 0 beats another
        // canvas at 10.
        if (a.first->isOverlay() != b.first->isOverlay()) return a.first->isOverlay();
        if (a.first->sortingOrder != b.first->sortingOrder)
            return a.first->sortingOrder > b.first->sortingOrder;
        // std::sort does not keep equal elements in order, so the position in the scene is
        // compared explicitly.
        return a.second > b.second;
    });
    for (auto [c, sequence] : canvases) {
        if (!c->raycast) continue;
        // Converted for each canvas, as their scales may differ.
        if (GameObject* hit = hitTree(c->gameObject(), {}, c->screenToCanvasPoint(screen))) return hit;
    }
    return nullptr;
}

// A negative `fingerId` asks about the mouse; a finger that is not currently touching counts as
// not over the interface.
bool Widgets::isPointerOverInterface(int fingerId) {
    Vec2 position = Input::mousePosition();
    if (fingerId >= 0) {
        bool found = false;
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Touch t = Input::getTouch(i); t.fingerId == fingerId) {
                position = t.position;
                found = true;
            }
        if (!found) return false;
    }
    return raycast(position) != nullptr;
}

void Widgets::route() {
    if (Vec2 wheel = Input::mouseScrollDelta(); wheel != Vec2{})
        if (ScrollView* s = handlerAbove<ScrollView>(raycast(Input::mousePosition()))) s->scrollWheel(wheel);
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::getTouch(i);
        if (t.phase == TouchPhase::Began) {
            // Stored even when nothing was hit. A press on a button inside a scroll view remembers
            // both, and later movement decides which of them gets it.
            Pointer p;
            p.pressPosition = t.position;
            if (GameObject* hit = raycast(t.position)) {
                Button* b = handlerAbove<Button>(hit);
                if (b && b->isInteractable()) b->pressed_ = true;
                p.button = b;
                if (ScrollView* s = handlerAbove<ScrollView>(hit)) {
                    p.scroll = s;
                    if (auto* rt = s->getComponent<RectTransform>(); rt && rt->canvas())
                        p.scrollScale = rt->canvas()->scaleFactor();
                }
            }
            pointers_[t.fingerId] = p;
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        // A finger whose start was not recorded is ignored.
        if (it == pointers_.end()) continue;
        Pointer& p = it->second;
        ScrollView* scroll = p.scroll.get();
        // Past the threshold the press belongs to the scroll view for good: the button is released
        // and forgotten, so lifting the finger cannot click it. Without a scroll view the button
        // keeps its press however far the finger moves.
        if (scroll && !p.dragging && Vec2::distance(t.position, p.pressPosition) > DRAG_THRESHOLD) {
            p.dragging = true;
            if (Button* b = p.button.get()) b->pressed_ = false;
            p.button = nullptr;
            scroll->beginDrag();
        }
        // Passes on this frame's movement, not the distance since the press, so the content does
        // not jump when the drag starts. Pixels become canvas units: 30 at a scale of 1.5 is 20.
        if (scroll && p.dragging && t.deltaPosition != Vec2{}) scroll->drag(t.deltaPosition / p.scrollScale);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (scroll && p.dragging) scroll->endDrag();
            if (Button* b = p.button.get()) {
                b->pressed_ = false;
                // Clicks only when the finger lifts over the button it pressed; a cancelled touch
                // just releases it.
                if (t.phase == TouchPhase::Ended && handlerAbove<Button>(raycast(t.position)) == b)
                    b->click();
            }
            // Must come last, as `p` refers into the erased entry.
            pointers_.erase(it);
        }
    }
}
