#pragma once
// Where a frame is drawn, and the part of it that shows the game (the letterboxed viewport). The
// painter hands a target batches of triangles in viewport pixels (origin top left, y down). Two
// kinds: an SDL renderer (the window, through SDL_RenderGeometry, with one texture per bitmap
// kept here so textures die with their renderer), and an RGBA image in memory drawn by a scanline
// rasteriser (headless frames and screenshots: SDL's own software renderer is an order of
// magnitude slower on rotated, tinted quads). One target is current at a time.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // SDL convention: origin at the top left
};

class RenderTarget {
public:
    RenderTarget() = default;
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    static RenderTarget* current();
    // Makes this the target frames are drawn into; returns the one it replaces.
    RenderTarget* makeCurrent();
    static void setCurrent(RenderTarget* target);

    const PixelRect& viewport() const { return viewport_; }
    void setViewport(PixelRect viewport) { viewport_ = viewport; }

    // Fills the viewport.
    virtual void clear(Color color) = 0;
    // Triangles with one tint each (their first vertex's colour), textured by `bitmap` or flat;
    // `clip` (viewport pixels) cuts them when given.
    virtual void drawTriangles(const Bitmap* bitmap, const std::vector<SDL_Vertex>& vertices,
                               const std::vector<int>& indices, const SDL_Rect* clip) = 0;
    virtual void endFrame() {}

private:
    PixelRect viewport_;
};

class SdlRenderTarget : public RenderTarget {
public:
    // Does not own `renderer`; the owner destroys this target before the renderer.
    explicit SdlRenderTarget(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlRenderTarget() override;

    // A frame is gathered first and reaches the renderer at endFrame, unless it is the very frame
    // shown last: a screen at rest then costs no drawing and no present.
    void clear(Color color) override;
    void drawTriangles(const Bitmap* bitmap, const std::vector<SDL_Vertex>& vertices,
                       const std::vector<int>& indices, const SDL_Rect* clip) override;
    // Sends a changed frame to the renderer and drops textures that were not used for a while
    // (their bitmaps are likely gone). The frame is kept in a texture of the viewport's size, and
    // only the areas where it differs from the last one are drawn again: a spark or a ripple on a
    // still level redraws a few small squares, not every layer of the whole screen.
    void endFrame() override;
    // Whether the last frame reached the renderer (and so needs presenting).
    bool frameChanged() const { return changed_; }
    // The next frame is drawn whatever it holds (the window was uncovered or resized).
    void invalidate() { shown_.valid = false; }

    // Once told the time (seconds, on any steady clock), the target paces slow changes: a frame
    // in which things only drift (no vertex moves more than SLOW_PIXELS since the frame shown)
    // or small things appear, go or change (under a SLOW_SHARE of the viewport) waits until
    // SLOW_INTERVAL has passed since the last frame shown; any other frame is shown at once. A
    // still level's water, spark and breathing man are then drawn 30 times a second, not 60,
    // and a frame that waits is shown as it stands when its turn comes.
    void setClock(double seconds) { clock_ = seconds; }
    static constexpr float SLOW_PIXELS = 2;
    static constexpr int SLOW_SHARE = 8;  // one eighth
    // A little under 1/30 s, so that at 60 frames a second every other frame is shown.
    static constexpr double SLOW_INTERVAL = 0.029;

private:
    SDL_Texture* texture(const Bitmap& bitmap);
    struct Entry {
        SDL_Texture* texture;
        std::uint32_t version;
        std::uint64_t lastUsed;
    };
    struct Batch {
        const Bitmap* bitmap;
        std::uint64_t bitmapId;
        std::uint32_t bitmapVersion;
        bool clipped;
        SDL_Rect clip;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
        SDL_Rect bounds;  // the viewport pixels its triangles can touch
    };
    struct Frame {
        bool valid = false;
        Color background;
        PixelRect viewport;
        std::vector<Batch> batches;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        void reset();
        bool sameAs(const Frame& other) const;
        // Batch `i` of this frame draws exactly what batch `j` of `other` draws.
        bool sameBatch(std::size_t i, const Frame& other, std::size_t j) const;
        // The same triangles of the same bitmap, wherever they stand.
        bool sameShape(std::size_t i, const Frame& other, std::size_t j) const;
        // The farthest a vertex moved from batch `j` of `other` (of the same shape), in pixels.
        float drift(std::size_t i, const Frame& other, std::size_t j) const;
    };
    struct Change {
        std::vector<SDL_Rect>
            areas;          // of the viewport, where the frame being drawn differs from the one shown
        bool slow = false;  // paced as setClock says
    };
    Change change() const;
    // Draws the frame being drawn within `area` (viewport pixels) into the renderer's target,
    // upside down when `mirrored`.
    void paint(const SDL_Rect& area, bool mirrored);
    // The texture holding the frame shown, of the viewport's size; null when the renderer has none.
    SDL_Texture* canvas(bool& fresh);
    void submit(const Change& change);

    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, Entry> textures_;
    SDL_Texture* canvas_ = nullptr;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    std::uint64_t frame_ = 0;
    Frame drawing_, shown_;
    bool changed_ = true;
    std::vector<SDL_Vertex> mirroredVertices_;
    std::optional<double> clock_;
    double shownAt_ = 0;
};

class SurfaceRenderTarget : public RenderTarget {
public:
    // Draws into `surface` (RGBA32, not owned); the viewport is the whole surface.
    explicit SurfaceRenderTarget(SDL_Surface* surface);

    void clear(Color color) override;
    void drawTriangles(const Bitmap* bitmap, const std::vector<SDL_Vertex>& vertices,
                       const std::vector<int>& indices, const SDL_Rect* clip) override;

private:
    // A convex polygon of 3 or 4 vertices whose texture mapping is affine.
    void polygon(const SDL_Vertex* const* vertices, int n, const SDL_Surface* texture, bool opaque,
                 const SDL_Rect& bounds);
    SDL_Surface* surface_;
};
