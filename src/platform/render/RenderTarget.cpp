#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {
RenderTarget* currentTarget = nullptr;
// Frames a texture may go unused before it is dropped: long enough for a dialog to come back.
constexpr std::uint64_t KEEP_FRAMES = 300;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(mathf::clamp01(v) * 255.f)); }

bool isParallelogram(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d) {
    auto near = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
    return near(a.position.x + c.position.x, b.position.x + d.position.x) &&
           near(a.position.y + c.position.y, b.position.y + d.position.y) &&
           near(a.tex_coord.x + c.tex_coord.x, b.tex_coord.x + d.tex_coord.x) &&
           near(a.tex_coord.y + c.tex_coord.y, b.tex_coord.y + d.tex_coord.y);
}

// ceil without the library call (the baseline x86-64 target has no rounding instruction); exact
// for the screen-sized values rows and spans deal in.
inline int ceilInt(float x) {
    int i = int(x);
    return i + (float(i) < x);
}

// Source-over blending of one channel; `alpha` in 0..256.
inline Uint8 blend(int dst, int src, int alpha) { return Uint8(dst + (((src - dst) * alpha) >> 8)); }

// One row of a textured triangle: nearest texels along a 16.16 fixed-point line.
struct Span {
    const Uint8* pixels;
    int pitch, width, height;
    std::int32_t u, v, du, dv;

    // Axis: the span runs along one texture row (an upright sprite, panel or text).
    template <bool Clamp, bool Tinted, bool Opaque, bool Axis>
    void run(Uint8* d, int n, SDL_Color tint) const {
        const int tr = tint.r + 1, tg = tint.g + 1, tb = tint.b + 1, ta = tint.a + 1;
        // Locals, so the stores into `d` cannot be taken to alias the stepping state.
        std::int32_t u = this->u, v = this->v;
        const std::int32_t du = this->du, dv = this->dv;
        const Uint8* const pixels = this->pixels;
        const int pitch = this->pitch, width = this->width, height = this->height;
        const Uint8* const row = pixels + std::clamp(v >> 16, 0, height - 1) * pitch;
        for (int i = 0; i < n; ++i, d += 4, u += du, v += dv) {
            int tu = u >> 16, tv = v >> 16;
            if constexpr (Clamp) {
                tu = std::clamp(tu, 0, width - 1);
                tv = std::clamp(tv, 0, height - 1);
            }
            const Uint8* s = (Axis ? row : pixels + tv * pitch) + tu * 4;
            if constexpr (Opaque && !Tinted) {
                std::memcpy(d, s, 4);
                continue;
            }
            int alpha = s[3];  // RGBA32 is R, G, B, A in memory
            if constexpr (!Tinted) {
                if (alpha == 255) {
                    std::memcpy(d, s, 4);
                    continue;
                }
            } else {
                alpha = (alpha * ta) >> 8;
            }
            if (alpha == 0) continue;
            int sr = s[0], sg = s[1], sb = s[2];
            if constexpr (Tinted) sr = (sr * tr) >> 8, sg = (sg * tg) >> 8, sb = (sb * tb) >> 8;
            int a = alpha + (alpha >> 7);
            d[0] = blend(d[0], sr, a), d[1] = blend(d[1], sg, a), d[2] = blend(d[2], sb, a),
            d[3] = blend(d[3], 255, a);
        }
    }
};
}  // namespace

RenderTarget::~RenderTarget() {
    if (currentTarget == this) currentTarget = nullptr;
}

RenderTarget* RenderTarget::current() { return currentTarget; }

RenderTarget* RenderTarget::makeCurrent() {
    RenderTarget* previous = currentTarget;
    currentTarget = this;
    return previous;
}

void RenderTarget::setCurrent(RenderTarget* target) { currentTarget = target; }

SdlRenderTarget::~SdlRenderTarget() {
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
    if (canvas_) SDL_DestroyTexture(canvas_);
}

void SdlRenderTarget::Frame::reset() {
    valid = true;
    batches.clear();
    vertices.clear();
    indices.clear();
}

bool SdlRenderTarget::Frame::sameAs(const Frame& o) const {
    if (!valid || !o.valid || background != o.background || viewport.x != o.viewport.x ||
        viewport.y != o.viewport.y || viewport.w != o.viewport.w || viewport.h != o.viewport.h ||
        batches.size() != o.batches.size())
        return false;
    for (std::size_t i = 0; i < batches.size(); ++i)
        if (!sameBatch(i, o, i)) return false;
    return true;
}

bool SdlRenderTarget::Frame::sameShape(std::size_t i, const Frame& o, std::size_t j) const {
    const Batch& a = batches[i];
    const Batch& b = o.batches[j];
    return a.bitmapId == b.bitmapId && a.bitmapVersion == b.bitmapVersion && a.clipped == b.clipped &&
           (!a.clipped || SDL_RectEquals(&a.clip, &b.clip)) && a.vertexCount == b.vertexCount &&
           a.indexCount == b.indexCount &&
           std::equal(indices.begin() + std::ptrdiff_t(a.firstIndex),
                      indices.begin() + std::ptrdiff_t(a.firstIndex + a.indexCount),
                      o.indices.begin() + std::ptrdiff_t(b.firstIndex));
}

bool SdlRenderTarget::Frame::sameBatch(std::size_t i, const Frame& o, std::size_t j) const {
    // SDL_Vertex is plain floats and bytes without padding, so equal vertices are equal bytes.
    return sameShape(i, o, j) &&
           std::memcmp(vertices.data() + batches[i].firstVertex, o.vertices.data() + o.batches[j].firstVertex,
                       batches[i].vertexCount * sizeof(SDL_Vertex)) == 0;
}

float SdlRenderTarget::Frame::drift(std::size_t i, const Frame& o, std::size_t j) const {
    float most = 0;
    const SDL_Vertex* a = vertices.data() + batches[i].firstVertex;
    const SDL_Vertex* b = o.vertices.data() + o.batches[j].firstVertex;
    for (std::size_t k = 0; k < batches[i].vertexCount; ++k)
        most = std::max(
            {most, std::abs(a[k].position.x - b[k].position.x), std::abs(a[k].position.y - b[k].position.y)});
    return most;
}

void SdlRenderTarget::clear(Color c) {
    drawing_.reset();
    drawing_.background = c;
    drawing_.viewport = viewport();
}

void SdlRenderTarget::drawTriangles(const Bitmap* bitmap, const std::vector<SDL_Vertex>& vertices,
                                    const std::vector<int>& indices, const SDL_Rect* clip) {
    if (bitmap && !bitmap->surface()) return;
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (const SDL_Vertex& v : vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    // A pixel of margin: a filtered edge reaches into the pixel beyond the last one covered.
    const float limit = 1e8f;
    SDL_Rect bounds{0, 0, 0, 0};
    if (left <= right && top <= bottom) {
        const int x0 = int(std::floor(std::max(left, -limit))) - 1;
        const int y0 = int(std::floor(std::max(top, -limit))) - 1;
        const int x1 = int(std::ceil(std::min(right, limit))) + 1;
        const int y1 = int(std::ceil(std::min(bottom, limit))) + 1;
        bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    if (clip && !SDL_IntersectRect(&bounds, clip, &bounds)) bounds = {0, 0, 0, 0};
    drawing_.batches.push_back({bitmap, bitmap ? bitmap->id() : 0, bitmap ? bitmap->version() : 0,
                                clip != nullptr, clip ? *clip : SDL_Rect{}, drawing_.vertices.size(),
                                vertices.size(), drawing_.indices.size(), indices.size(), bounds});
    drawing_.vertices.insert(drawing_.vertices.end(), vertices.begin(), vertices.end());
    drawing_.indices.insert(drawing_.indices.end(), indices.begin(), indices.end());
}

SDL_Texture* SdlRenderTarget::texture(const Bitmap& bitmap) {
    if (!bitmap.surface()) return nullptr;
    auto it = textures_.find(bitmap.id());
    if (it != textures_.end() && it->second.version != bitmap.version()) {
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
        it = textures_.end();
    }
    if (it == textures_.end()) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, bitmap.surface());
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        it = textures_.emplace(bitmap.id(), Entry{t, bitmap.version(), frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SdlRenderTarget::Change SdlRenderTarget::change() const {
    const Frame& now = drawing_;
    const Frame& before = shown_;
    const SDL_Rect whole{0, 0, now.viewport.w, now.viewport.h};
    if (!before.valid || before.background != now.background || before.viewport.w != now.viewport.w ||
        before.viewport.h != now.viewport.h)
        return {{whole}, false};

    // Pixels drawn only by batches that are the same in both frames, in the same order, are the
    // same. The frames share a run of batches at the start and at the end; between them, batches
    // are paired where the counts agree, else all of them count as changed.
    Change change;
    auto add = [&](SDL_Rect r) {
        if (!SDL_IntersectRect(&r, &whole, &r)) return;
        // Overlapping areas become one, so no pixel is drawn twice.
        for (std::size_t i = 0; i < change.areas.size();) {
            if (SDL_HasIntersection(&change.areas[i], &r)) {
                SDL_UnionRect(&change.areas[i], &r, &r);
                change.areas.erase(change.areas.begin() + std::ptrdiff_t(i));
                i = 0;
            } else {
                ++i;
            }
        }
        change.areas.push_back(r);
    };
    // How far things moved, and how much of the screen changed in other ways.
    float drift = 0;
    long long sudden = 0;
    auto changed = [&](const Batch& b) {
        add(b.bounds);
        sudden += (long long)b.bounds.w * b.bounds.h;
    };
    const std::size_t n = now.batches.size(), m = before.batches.size();
    std::size_t start = 0;
    while (start < n && start < m && now.sameBatch(start, before, start)) ++start;
    std::size_t end = 0;
    while (end < n - start && end < m - start && now.sameBatch(n - 1 - end, before, m - 1 - end)) ++end;
    if (n - start - end == m - start - end) {
        for (std::size_t i = start; i < n - end; ++i) {
            if (now.sameBatch(i, before, i)) continue;
            if (now.sameShape(i, before, i)) {
                drift = std::max(drift, now.drift(i, before, i));
                add(now.batches[i].bounds);
                add(before.batches[i].bounds);
            } else {
                changed(now.batches[i]);
                changed(before.batches[i]);
            }
        }
    } else {
        for (std::size_t i = start; i < n - end; ++i) changed(now.batches[i]);
        for (std::size_t i = start; i < m - end; ++i) changed(before.batches[i]);
    }
    // Many scattered areas cost more in draw calls than one covering them.
    constexpr std::size_t MAX_AREAS = 8;
    if (change.areas.size() > MAX_AREAS) {
        SDL_Rect all = change.areas.front();
        for (const SDL_Rect& r : change.areas) SDL_UnionRect(&all, &r, &all);
        change.areas = {all};
    }
    change.slow = drift <= SLOW_PIXELS && sudden * SLOW_SHARE <= (long long)whole.w * whole.h;
    return change;
}

void SdlRenderTarget::paint(const SDL_Rect& area, bool mirrored) {
    const Frame& f = drawing_;
    const int height = f.viewport.h;
    auto place = [&](SDL_Rect r) {
        if (mirrored) r.y = height - r.y - r.h;
        return r;
    };
    const SDL_Rect painted = place(area);
    SDL_RenderSetClipRect(renderer_, &painted);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Color& c = f.background;
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_RenderFillRect(renderer_, &painted);
    // Untextured geometry blends by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Batch& b : f.batches) {
        SDL_Rect clip = area;
        if (b.clipped && !SDL_IntersectRect(&area, &b.clip, &clip)) continue;
        if (!SDL_HasIntersection(&b.bounds, &clip)) continue;
        SDL_Texture* tex = b.bitmap ? texture(*b.bitmap) : nullptr;
        if (b.bitmap && !tex) continue;
        clip = place(clip);
        SDL_RenderSetClipRect(renderer_, &clip);
        const SDL_Vertex* vertices = f.vertices.data() + b.firstVertex;
        if (mirrored) {
            mirroredVertices_.assign(vertices, vertices + b.vertexCount);
            for (SDL_Vertex& v : mirroredVertices_) v.position.y = float(height) - v.position.y;
            vertices = mirroredVertices_.data();
        }
        SDL_RenderGeometry(renderer_, tex, vertices, int(b.vertexCount), f.indices.data() + b.firstIndex,
                           int(b.indexCount));
    }
}

SDL_Texture* SdlRenderTarget::canvas(bool& fresh) {
    const int w = drawing_.viewport.w, h = drawing_.viewport.h;
    fresh = false;
    if (canvas_ && canvasWidth_ == w && canvasHeight_ == h) return canvas_;
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    if (w <= 0 || h <= 0 || !SDL_RenderTargetSupported(renderer_)) return nullptr;
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!canvas_) return nullptr;
    // Copied onto the screen as it stands, pixel for pixel.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    canvasWidth_ = w;
    canvasHeight_ = h;
    fresh = true;
    return canvas_;
}

void SdlRenderTarget::submit(const Change& change) {
    const Frame& f = drawing_;
    const SDL_Rect viewport{f.viewport.x, f.viewport.y, f.viewport.w, f.viewport.h};
    const SDL_Rect whole{0, 0, f.viewport.w, f.viewport.h};
    bool fresh = false;
    SDL_Texture* kept = canvas(fresh);
    if (!kept || SDL_SetRenderTarget(renderer_, kept) != 0) {
        // A renderer that cannot draw into a texture gets the whole frame every time.
        SDL_RenderSetViewport(renderer_, &viewport);
        paint(whole, false);
        return;
    }
    // A renderer may lay a texture's rows the other way up from the screen's, and an edge that
    // falls exactly between pixel rows then fills the row on its other side. Drawn upside down
    // and copied back over, the frame has the very pixels it has drawn on the screen directly.
    SDL_RenderSetViewport(renderer_, nullptr);
    if (fresh)
        paint(whole, true);
    else
        for (const SDL_Rect& area : change.areas) paint(area, true);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopyEx(renderer_, kept, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
}

void SdlRenderTarget::endFrame() {
    changed_ = !drawing_.sameAs(shown_);
    if (!changed_) return;
    const Change now = change();
    if (now.slow && clock_ && *clock_ - shownAt_ < SLOW_INTERVAL) {
        // Compared with the frame shown, so the change still shows when its turn comes.
        changed_ = false;
        return;
    }
    if (clock_) shownAt_ = *clock_;
    // Every texture the frame shows stays, drawn again this time or not.
    for (const Batch& b : drawing_.batches)
        if (b.bitmap) texture(*b.bitmap);
    submit(now);
    std::swap(drawing_, shown_);
    // Textures age only on frames that are drawn, so a long rest keeps them.
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            it = std::next(it);
        }
    }
}

SurfaceRenderTarget::SurfaceRenderTarget(SDL_Surface* surface) : surface_(surface) {
    setViewport({0, 0, surface->w, surface->h});
}

void SurfaceRenderTarget::clear(Color c) {
    SDL_Rect whole{0, 0, surface_->w, surface_->h};
    SDL_FillRect(surface_, &whole, SDL_MapRGBA(surface_->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
}

void SurfaceRenderTarget::drawTriangles(const Bitmap* bitmap, const std::vector<SDL_Vertex>& vertices,
                                        const std::vector<int>& indices, const SDL_Rect* clip) {
    const SDL_Surface* texture = bitmap ? bitmap->surface() : nullptr;
    if (bitmap && !texture) return;
    bool opaque = bitmap && bitmap->opaque();
    SDL_Rect bounds{0, 0, surface_->w, surface_->h};
    if (clip && !SDL_IntersectRect(&bounds, clip, &bounds)) return;
    auto at = [&](std::size_t i) { return &vertices[std::size_t(indices[i])]; };
    for (std::size_t i = 0; i + 2 < indices.size();) {
        // The painter's quads (0 1 2, 0 2 3) that are parallelograms go as one polygon: half the rows.
        if (i + 5 < indices.size() && indices[i + 3] == indices[i] && indices[i + 4] == indices[i + 2] &&
            isParallelogram(*at(i), *at(i + 1), *at(i + 2), *at(i + 5))) {
            const SDL_Vertex* quad[4] = {at(i), at(i + 1), at(i + 2), at(i + 5)};
            polygon(quad, 4, texture, opaque, bounds);
            i += 6;
            continue;
        }
        const SDL_Vertex* tri[3] = {at(i), at(i + 1), at(i + 2)};
        polygon(tri, 3, texture, opaque, bounds);
        i += 3;
    }
}

// Pixels whose centres fall inside the polygon, rows and spans half-open, so polygons sharing an
// edge never blend a pixel twice. Texture lookups are nearest-texel, stepped in 16.16 fixed point
// along each span.
void SurfaceRenderTarget::polygon(const SDL_Vertex* const* p, int n, const SDL_Surface* texture, bool opaque,
                                  const SDL_Rect& bounds) {
    const SDL_FPoint a = p[0]->position, b = p[1]->position, c = p[2]->position;
    float denom = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::abs(denom) < 1e-6f) return;
    float top = a.y, bottom = a.y;
    struct Edge {
        float y0, y1, x0, slope;
    } edges[4];
    for (int i = 0; i < n; ++i) {
        SDL_FPoint from = p[i]->position, to = p[(i + 1) % n]->position;
        top = std::min(top, from.y);
        bottom = std::max(bottom, from.y);
        if (from.y > to.y) std::swap(from, to);
        edges[i] = {from.y, to.y, from.x, to.y > from.y ? (to.x - from.x) / (to.y - from.y) : 0.f};
    }

    const SDL_Color tint = p[0]->color;
    int tw = 0, th = 0;
    float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0, u0 = 0, v0 = 0;
    if (texture) {
        tw = texture->w;
        th = texture->h;
        float ua = p[0]->tex_coord.x * tw, ub = p[1]->tex_coord.x * tw, uc = p[2]->tex_coord.x * tw;
        float wa = p[0]->tex_coord.y * th, wb = p[1]->tex_coord.y * th, wc = p[2]->tex_coord.y * th;
        dudx = ((ub - ua) * (c.y - a.y) - (uc - ua) * (b.y - a.y)) / denom;
        dudy = ((uc - ua) * (b.x - a.x) - (ub - ua) * (c.x - a.x)) / denom;
        dvdx = ((wb - wa) * (c.y - a.y) - (wc - wa) * (b.y - a.y)) / denom;
        dvdy = ((wc - wa) * (b.x - a.x) - (wb - wa) * (c.x - a.x)) / denom;
        u0 = ua;
        v0 = wa;
    }

    int yStart = std::max(ceilInt(top - 0.5f), bounds.y);
    int yEnd = std::min(ceilInt(bottom - 0.5f), bounds.y + bounds.h);
    for (int y = yStart; y < yEnd; ++y) {
        float yc = y + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (int i = 0; i < n; ++i) {
            const Edge& e = edges[i];
            if (yc < e.y0 || yc >= e.y1) continue;
            float x = e.x0 + e.slope * (yc - e.y0);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right) continue;
        int xStart = std::max(ceilInt(left - 0.5f), bounds.x);
        int xEnd = std::min(ceilInt(right - 0.5f), bounds.x + bounds.w);
        if (xStart >= xEnd) continue;
        Uint8* d = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + xStart * 4;
        if (!texture) {
            int sa = tint.a + (tint.a >> 7);
            for (int x = xStart; x < xEnd; ++x, d += 4)
                d[0] = blend(d[0], tint.r, sa), d[1] = blend(d[1], tint.g, sa),
                d[2] = blend(d[2], tint.b, sa), d[3] = blend(d[3], 255, sa);
            continue;
        }
        float xc = xStart + 0.5f;
        auto u = std::int32_t((u0 + dudx * (xc - a.x) + dudy * (yc - a.y)) * 65536.f);
        auto v = std::int32_t((v0 + dvdx * (xc - a.x) + dvdy * (yc - a.y)) * 65536.f);
        auto du = std::int32_t(dudx * 65536.f), dv = std::int32_t(dvdx * 65536.f);
        // Spans that stay inside the texture (nearly all) skip the per-pixel clamping.
        int n = xEnd - xStart;
        std::int64_t uLast = std::int64_t(u) + std::int64_t(du) * (n - 1),
                     vLast = std::int64_t(v) + std::int64_t(dv) * (n - 1);
        bool inside = u >= 0 && v >= 0 && uLast >= 0 && vLast >= 0 && (u >> 16) < tw && (v >> 16) < th &&
                      (uLast >> 16) < tw && (vLast >> 16) < th;
        Span span{static_cast<const Uint8*>(texture->pixels), texture->pitch, tw, th, u, v, du, dv};
        bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
        bool axis = dv == 0;
        if (!inside)
            span.run<true, true, false, false>(d, n, tint);
        else if (white && opaque)
            axis ? span.run<false, false, true, true>(d, n, tint)
                 : span.run<false, false, true, false>(d, n, tint);
        else if (white)
            axis ? span.run<false, false, false, true>(d, n, tint)
                 : span.run<false, false, false, false>(d, n, tint);
        else
            axis ? span.run<false, true, false, true>(d, n, tint)
                 : span.run<false, true, false, false>(d, n, tint);
    }
}
