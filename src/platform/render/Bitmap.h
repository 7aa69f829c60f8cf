#pragma once
// Pixels the renderer can draw: a sprite's rasterised art or a rendered text. Each bitmap has an id
// that is never reused and a version that changes with its pixels, so a render target can keep one
// texture per bitmap and know when it is stale.
#include <cstdint>

struct SDL_Surface;

class Bitmap {
public:
    Bitmap();
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Takes ownership of `surface` (any format; kept as RGBA32), or drops the pixels with null.
    void reset(SDL_Surface* surface);
    SDL_Surface* surface() const { return surface_; }
    int width() const;
    int height() const;
    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    // Every pixel fully opaque (the software rasteriser then copies instead of blending).
    bool opaque() const { return opaque_; }

private:
    SDL_Surface* surface_ = nullptr;
    std::uint64_t id_;
    std::uint32_t version_ = 0;
    bool opaque_ = false;
};
