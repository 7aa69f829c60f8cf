#pragma once
// Art by resource path ("Man/man/0/head"): an .svg (rasterised for the current display scale) or a
// .png. A sprite's size in world units is its pixel size at 100 pixels per unit; an SVG may say
// otherwise with a `data-pixels-per-unit` attribute on its root element. The pivot is the centre.
// Sprites are cached for the process; fields hold `const Sprite*` written as the resource path.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/data/FieldTraits.h"
#include "platform/render/Bitmap.h"

class Sprite {
public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.f;

    // The cached sprite of a resource path; null when no such sprite ships (or it does not decode).
    static const Sprite* load(std::string_view path);
    // A sprite over pixels made in code (tests, generated art), `pixelsPerUnit` as above.
    static std::unique_ptr<Sprite> fromPixels(std::string name, SDL_Surface* surface,
                                              float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT);
    static void clearCache();

    ~Sprite();
    const std::string& path() const { return path_; }
    // The art's own size in pixels (canvas units for interface art at the reference resolution).
    Vec2 pixelSize() const { return pixelSize_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vec2 size() const { return pixelSize_ / pixelsPerUnit_; }
    // The pixels to draw; an SVG is rasterised again when the display scale has changed.
    const Bitmap& bitmap() const;

private:
    Sprite() = default;
    std::string path_;
    std::string svg_;  // the source of an SVG sprite, kept to rasterise at another scale
    Vec2 pixelSize_;
    float pixelsPerUnit_ = DEFAULT_PIXELS_PER_UNIT;
    mutable Bitmap bitmap_;
    mutable float rasterScale_ = 0;
};

template <>
struct FieldTraits<const Sprite*> {
    static void read(const Json& v, const Sprite*& out, ReadContext& ctx);
    static Json write(const Sprite* const& v) { return v ? Json(v->path()) : Json(nullptr); }
    static void copy(const Sprite* const& src, const Sprite*& dst, const CloneMap&) { dst = src; }
};
