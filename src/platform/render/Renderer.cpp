/*
 * Builds and paints one frame from the scene and the registered layer sources. draw() sets the
 * display scale before any sprite is asked for its bitmap, then gathers drawables and layers as
 * items, sorts them and paints them through one Painter. Drawables work in world units and reach
 * the Painter through WorldList, which converts to pixels; layers paint on it directly.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"

namespace {
// World drawing through a camera, turned into screen pixels.
class WorldList : public DrawList {
public:
    // Scale and offset are fixed here, so a list suits only the camera state and screen size it
    // was built with. At 540×960, 100 pixels per unit and a camera at (1, 2), the origin is (170,
    // 280), and world (1, 2) lands on the screen centre (270, 480).
    WorldList(Painter& painter, const Camera& camera)
        : painter_(painter),
          ppu_(camera.pixelsPerUnit()),
          origin_(Screen::size() * 0.5f - camera.transform().position() * camera.pixelsPerUnit()) {}

    Vec2 px(Vec2 world) const { return origin_ + world * ppu_; }

    void sprite(const Sprite& sprite, const Vec2 corners[4], Color tint, const Vec2 uv[4]) override {
        Vec2 p[4] = {px(corners[0]), px(corners[1]), px(corners[2]), px(corners[3])};
        painter_.quad(&sprite.bitmap(), p, tint, uv);
    }
    void polygon(const std::vector<Vec2>& points, Color color) override {
        scratch_.clear();
        for (Vec2 p : points) scratch_.push_back(px(p));
        painter_.polygon(scratch_, color);
    }
    void circle(Vec2 centre, float radius, Color color) override {
        float r = radius * ppu_;
        // Larger circles get more sides: a 40-pixel radius gives 30, while radii under about 11
        // pixels stay at 8 and those from 64 up at 48.
        int segments = std::clamp(int(r * 0.75f), 8, 48);
        scratch_.clear();
        Vec2 c = px(centre);
        for (int i = 0; i < segments; ++i) {
            float a = 2 * mathf::PI * i / segments;
            scratch_.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
        }
        painter_.polygon(scratch_, color);
    }
    void polyline(const std::vector<Vec2>& points, float width, Color color) override {
        if (points.size() < 2) return;
        float h = width * ppu_ * 0.5f;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            Vec2 a = px(points[i]), b = px(points[i + 1]);
            // The segment's direction turned a quarter and scaled to half the width, so the quad
            // reaches h pixels to either side of the line.
            Vec2 n = Vec2{a.y - b.y, b.x - a.x}.normalized() * h;
            Vec2 q[4] = {a - n, b - n, b + n, a + n};
            painter_.quad(nullptr, q, color);
        }
        // Round joints, so a bent line has no notches.
        if (h >= 1.5f)
            for (std::size_t i = 1; i + 1 < points.size(); ++i) circle(points[i], width * 0.5f, color);
    }

private:
    Painter& painter_;
    float ppu_;
    Vec2 origin_;
    std::vector<Vec2> scratch_;
};
}  // namespace

// Sources are held by pointer and not owned. Adding one twice has no effect, or its layers would
// be collected twice a frame.
void Renderer::addSource(LayerSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Renderer::removeSource(LayerSource* source) { std::erase(sources_, source); }

// Art is rasterised for the larger of the interface scale (reference height 1920) and the world
// scale (100 pixels per unit), in half steps so a small resize does not redo every sprite.
void Renderer::updateDisplayScale(const Camera* camera) {
    float scale = Screen::height() / 1920.f;
    if (camera) scale = std::max(scale, camera->pixelsPerUnit() / Sprite::DEFAULT_PIXELS_PER_UNIT);
    // Rounds up to a half step, at least 0.5: a 2400-pixel-high screen without a camera gives
    // 1.25, which becomes 1.5.
    Screen::setDisplayScale(std::max(0.5f, std::ceil(scale * 2.f) / 2.f));
}

void Renderer::draw() {
    RenderTarget* target = RenderTarget::current();
    if (!target) return;
    Camera* camera = Camera::main();
    updateDisplayScale(camera);

    target->clear(camera ? camera->backgroundColor : Color::black());

    items_.clear();
    int sequence = 0;
    if (camera)
        GameObject::visitActive([&](GameObject& o) {
            for (auto& c : o.components())
                if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->enabled() && !d->isDestroying())
                    items_.push_back({d->sortingOrder, sequence++, d, nullptr});
            return false;
        });
    layers_.clear();
    for (LayerSource* s : sources_) s->collectLayers(layers_);
    std::vector<Item> overlays;
    for (auto& l : layers_) {
        // A camera canvas with no camera to render through is drawn as an overlay.
        bool overlay = l.overlay || !camera;
        (overlay ? overlays : items_).push_back({l.sortingOrder, sequence++, nullptr, l.layer});
    }
    // The sequence breaks ties because std::sort does not keep equal items in order. Drawables are
    // numbered before layers, so they come first at the same sorting order.
    auto byOrder = [](const Item& a, const Item& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
    };
    std::sort(items_.begin(), items_.end(), byOrder);
    std::sort(overlays.begin(), overlays.end(), byOrder);

    {
        Painter painter(*target);
        if (camera) {
            WorldList world(painter, *camera);
            for (auto& item : items_) {
                if (item.drawable)
                    item.drawable->draw(world);
                else
                    item.layer->paint(painter);
                // A clip left by one item must not cut the next.
                painter.setClip(std::nullopt);
            }
        }
        for (auto& item : overlays) {
            item.layer->paint(painter);
            painter.setClip(std::nullopt);
        }
    }
    target->endFrame();
}
