#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <unordered_map>

#include "platform/core/ProcessValues.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace {
// A null entry remembers a path that names no sprite, so a missing picture is looked for once.
ProcessValue<std::map<std::string, std::unique_ptr<Sprite>, std::less<>>> cache;

// SDL_image's loaders share state between threads (a thread sanitizer run of the analyser sees one
// thread free what another allocated in them), so the threads that load levels take turns.
std::mutex decoding;

SDL_Surface* rasterise(const std::string& svg, int width, int height) {
    std::lock_guard lock(decoding);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!rw) return nullptr;
    // Unlike IMG_Load_RW, the sized loader never closes its source.
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

SDL_Surface* decode(const std::string& data) {
    std::lock_guard lock(decoding);
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

// The size an SVG rasterises at by itself. Finding it means rasterising the whole picture, and every
// level an analysis plays loads the same art afresh, so the size of each SVG text is kept for the
// process (it depends on the text alone).
std::optional<Vec2> svgPixelSize(const std::string& svg) {
    static std::mutex mutex;
    static std::unordered_map<std::string, Vec2> sizes;
    {
        std::lock_guard lock(mutex);
        if (auto it = sizes.find(svg); it != sizes.end()) return it->second;
    }
    SDL_Surface* surface = decode(svg);
    if (!surface) return std::nullopt;
    Vec2 size{float(surface->w), float(surface->h)};
    SDL_FreeSurface(surface);
    std::lock_guard lock(mutex);
    sizes.emplace(svg, size);
    return size;
}

float declaredPixelsPerUnit(const std::string& svg) {
    static const std::regex attr(R"(data-pixels-per-unit\s*=\s*["']([0-9.]+)["'])");
    std::smatch m;
    if (std::regex_search(svg, m, attr)) {
        float v = std::strtof(m[1].str().c_str(), nullptr);
        if (v > 0) return v;
    }
    return Sprite::DEFAULT_PIXELS_PER_UNIT;
}
}  // namespace

Sprite::~Sprite() = default;

const Sprite* Sprite::load(std::string_view path) {
    auto& c = cache.get();
    if (auto it = c.find(path); it != c.end()) return it->second.get();
    std::unique_ptr<Sprite> sprite;
    if (auto file = Resources::locate(path, {".svg", ".png"})) {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string data = bytes.str();
        if (file->extension() == ".svg") {
            if (auto size = svgPixelSize(data)) {
                sprite.reset(new Sprite());
                sprite->path_ = std::string(path);
                sprite->pixelSize_ = *size;
                sprite->svg_ = std::move(data);
                sprite->pixelsPerUnit_ = declaredPixelsPerUnit(sprite->svg_);
            }
        } else if (SDL_Surface* surface = decode(data)) {
            sprite.reset(new Sprite());
            sprite->path_ = std::string(path);
            sprite->pixelSize_ = {float(surface->w), float(surface->h)};
            sprite->bitmap_.reset(surface);
        }
        if (!sprite) Log::error("sprite " + std::string(path) + " does not decode: " + IMG_GetError());
    }
    return c.emplace(std::string(path), std::move(sprite)).first->second.get();
}

std::unique_ptr<Sprite> Sprite::fromPixels(std::string name, SDL_Surface* surface, float pixelsPerUnit) {
    std::unique_ptr<Sprite> sprite(new Sprite());
    sprite->path_ = std::move(name);
    sprite->pixelSize_ = {float(surface->w), float(surface->h)};
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->bitmap_.reset(surface);
    return sprite;
}

void Sprite::clearCache() { cache->clear(); }

const Bitmap& Sprite::bitmap() const {
    if (!svg_.empty() && rasterScale_ != Screen::displayScale()) {
        rasterScale_ = Screen::displayScale();
        int w = std::max(1, int(std::lround(pixelSize_.x * rasterScale_)));
        int h = std::max(1, int(std::lround(pixelSize_.y * rasterScale_)));
        bitmap_.reset(rasterise(svg_, w, h));
    }
    return bitmap_;
}

void FieldTraits<const Sprite*>::read(const Json& v, const Sprite*& out, ReadContext& ctx) {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) ctx.fail("a sprite is a resource path, not " + JsonText::quote(v));
    out = Sprite::load(v.get<std::string>());
    if (!out) ctx.fail("no sprite resource \"" + v.get<std::string>() + "\"");
}
