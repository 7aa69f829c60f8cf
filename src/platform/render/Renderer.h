#pragma once
// Draws the frame into the current render target: the main camera's background, then the world's
// drawables and the canvases that render through a camera, in ascending sorting order (ties: scene
// order), then the overlay canvases in their order. Nothing is drawn without a target.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Painter.h"

class Camera;
class Drawable;

// Something drawn in screen space among the world's drawables (a canvas). Layers are offered to
// the renderer each frame by a LayerSource.
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual void paint(Painter& painter) = 0;
};

struct LayerEntry {
    RenderLayer* layer;
    int sortingOrder;
    bool overlay;  // after the whole world, else sorted with it
};

class LayerSource {
public:
    virtual ~LayerSource() = default;
    virtual void collectLayers(std::vector<LayerEntry>& out) = 0;
};

class Renderer : public EngineSystem {
public:
    int order() const override { return 100; }
    void draw() override;

    void addSource(LayerSource* source);
    void removeSource(LayerSource* source);

private:
    struct Item {
        int sortingOrder;
        int sequence;
        Drawable* drawable;
        RenderLayer* layer;
    };
    void updateDisplayScale(const Camera* camera);

    std::vector<LayerSource*> sources_;
    std::vector<Item> items_;
    std::vector<LayerEntry> layers_;
};
