#pragma once
// The interface's share of the frame: lays out the layout groups, routes the pointer to the
// widgets and offers the canvases to the renderer.
//
// Routing: each touch (the mouse is finger 0) hits the top-most raycast target under it: canvases
// from the last drawn down (overlays above camera canvases, higher sortingOrder above lower, then
// later in the scene above earlier), and inside a canvas later siblings and children above earlier
// ones. Inactive objects, disabled graphics, groups that do not block raycasts and the parts of a
// scroll view's content outside its view are not hit. The press goes to the nearest Button above
// the hit, the drag to the nearest ScrollView; a release over the same button clicks it. Once the
// pointer has moved DRAG_THRESHOLD pixels over a scroll view the press turns into a drag.
// The mouse wheel turns the nearest ScrollView above what lies under the mouse.
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

class Button;
class Canvas;
class GameObject;
class ScrollView;

class Widgets : public EngineSystem, public LayerSource {
public:
    static constexpr float DRAG_THRESHOLD = 10.f;

    Widgets();
    int order() const override { return -90; }
    void beginFrame() override;
    void collectLayers(std::vector<LayerEntry>& out) override;

    // Whether the pointer (the primary one, or the touch with this finger id) is over a widget
    // that takes the pointer.
    static bool isPointerOverInterface(int fingerId = -1);
    // The top-most raycast target at a screen point, or null.
    static GameObject* raycast(Vec2 screen);
    // Lays out every layout group now.
    static void updateLayout();

    // Draws one canvas's tree (the canvas's paint).
    static void paintCanvas(Canvas& canvas, Painter& painter);

private:
    struct Pointer {
        Vec2 pressPosition;
        Ref<Button> button;
        Ref<ScrollView> scroll;
        float scrollScale = 1;  // screen pixels per canvas unit of the scroll view's canvas
        bool dragging = false;
    };
    static std::vector<Canvas*> rootCanvases();
    void route();

    std::map<int, Pointer> pointers_;
};
