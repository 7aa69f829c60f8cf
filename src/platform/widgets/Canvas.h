#pragma once
// The root of an interface tree. Its space is `referenceResolution` canvas units scaled to fit the
// screen (matching width and height by `matchWidthOrHeight`, 0 width .. 1 height), origin at the
// lower left. An overlay canvas draws over the whole world; a camera canvas with a rendering camera
// draws among the world's drawables by sortingOrder (a negative order puts it behind the world,
// for level backgrounds). `raycast` false makes the canvas invisible to the pointer, for
// backgrounds under the playing field. A nested canvas is part of its parent's tree.
#include "platform/core/Object.h"
#include "platform/data/FieldTraits.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
inline const EnumNameList<RenderMode>& enumNames(RenderMode) {
    static const EnumNameList<RenderMode> n{{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                            {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera}};
    return n;
}

class Canvas : public Component, public RenderLayer {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    bool raycast = true;

    void awake() override;

    bool isRootCanvas() const;
    // Drawn after the world (an overlay, or a camera canvas with no camera to render through).
    bool isOverlay() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 size() const;
    Vec2 screenToCanvasPoint(Vec2 screen) const { return screen / scaleFactor(); }
    Vec2 canvasToScreenPoint(Vec2 canvas) const { return canvas * scaleFactor(); }

    void paint(Painter& painter) override;

    template <class F>
    static void reflect(F& f) {
        f.field("renderMode", &Canvas::renderMode);
        f.field("worldCamera", &Canvas::worldCamera);
        f.field("sortingOrder", &Canvas::sortingOrder);
        f.field("referenceResolution", &Canvas::referenceResolution);
        f.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        f.field("raycast", &Canvas::raycast);
    }
};
