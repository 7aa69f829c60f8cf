/*
 * Takes over an SDL surface, brings it to RGBA32 and scans its alpha once, so later size and
 * opacity queries are plain reads. Each reset raises the version, even one that drops the pixels.
 */
#include "platform/render/Bitmap.h"

#include <SDL.h>

#include <atomic>

namespace {
std::atomic<std::uint64_t> lastId{0};
}

Bitmap::Bitmap() : id_(++lastId) {}

Bitmap::~Bitmap() { reset(nullptr); }

void Bitmap::reset(SDL_Surface* surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // A failed conversion gives null: the source is freed and the bitmap ends up empty.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    ++version_;
    opaque_ = surface_ != nullptr;
    for (int y = 0; opaque_ && y < (surface_ ? surface_->h : 0); ++y) {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        for (int x = 0; x < surface_->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque_ = false;
                break;
            }
    }
}

int Bitmap::width() const { return surface_ ? surface_->w : 0; }
int Bitmap::height() const { return surface_ ? surface_->h : 0; }
