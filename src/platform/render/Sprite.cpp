#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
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

// The value of attribute `name` in the start tag `tag`, or none.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // A whole attribute name: "width", not the end of "stroke-width".
        const char before = at > 0 ? tag[at - 1] : ' ';
        if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, end - i - 1);
    }
    return std::nullopt;
}

// A plain length: digits with an optional fraction, in pixels or without a unit.
std::optional<float> plainLength(std::string_view text) {
    if (text.ends_with("px")) text.remove_suffix(2);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    if (whole.empty() || !std::ranges::all_of(whole, digit) || !std::ranges::all_of(fraction, digit) ||
        (dot != std::string_view::npos && fraction.empty()) || text.size() > 16)
        return std::nullopt;
    const float value = std::strtof(std::string(text).c_str(), nullptr);
    if (!(value > 0)) return std::nullopt;
    return value;
}

// The size an SVG rasterises at by itself, read from its root element's width and height when
// they are plain pixel lengths (all the shipped art): the rasteriser makes its picture that size,
// rounded up. Anything else (other units, a size left to the view box or the drawing, nested
// pictures) is left to the rasteriser.
std::optional<Vec2> declaredSvgSize(const std::string& svg) {
    const std::size_t root = svg.find("<svg");
    if (root == std::string::npos || svg.find("<svg", root + 1) != std::string::npos) return std::nullopt;
    const std::size_t close = svg.find('>', root);
    if (close == std::string::npos) return std::nullopt;
    const std::string_view tag = std::string_view(svg).substr(root + 4, close - root - 4);
    if (tag.empty() || !std::isspace(static_cast<unsigned char>(tag.front()))) return std::nullopt;
    const auto width = attribute(tag, "width");
    const auto height = attribute(tag, "height");
    if (!width || !height) return std::nullopt;
    const auto w = plainLength(*width);
    const auto h = plainLength(*height);
    if (!w || !h) return std::nullopt;
    return Vec2{std::ceil(*w), std::ceil(*h)};
}

// The size an SVG rasterises at by itself. Unless the picture states it plainly, finding it means
// rasterising the whole picture, and every level an analysis plays loads the same art afresh, so
// the size of each SVG text is kept for the process (it depends on the text alone).
std::optional<Vec2> svgPixelSize(const std::string& svg) {
    if (auto declared = declaredSvgSize(svg)) return declared;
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
