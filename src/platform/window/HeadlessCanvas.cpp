/*
 * Renders engine frames into a 32-bit SDL surface and reads them back as pixels or a PNG. The
 * constructor makes the surface, wraps it in a target and makes that current; if the surface fails
 * both stay null, and the other methods test for that.
 */
#include "platform/window/HeadlessCanvas.h"

#include <SDL_image.h>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"

HeadlessCanvas::HeadlessCanvas(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::error(std::string("cannot make a headless canvas: ") + SDL_GetError());
        return;
    }
    target_ = std::make_unique<SurfaceRenderTarget>(surface_);
    previous_ = target_->makeCurrent();
}

HeadlessCanvas::~HeadlessCanvas() {
    if (target_) {
        // Asked before the reset, while the pointer can still be compared. A target made current
        // since then stays in place.
        bool wasCurrent = RenderTarget::current() == target_.get();
        target_.reset();
        if (wasCurrent) RenderTarget::setCurrent(previous_);
    }
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessCanvas::render() {
    if (!target_) return;
    RenderTarget* before = target_->makeCurrent();
    Engine::get().system<Renderer>().draw();
    if (before != target_.get()) RenderTarget::setCurrent(before);
}

unsigned HeadlessCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows are pitch bytes apart, which may exceed w * 4. Bytes 255, 128, 0, 255 give 0xFF8000FF
    // on either byte order.
    auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return unsigned(p[0]) << 24 | unsigned(p[1]) << 16 | unsigned(p[2]) << 8 | p[3];
}

bool HeadlessCanvas::savePng(const std::string& path) const {
    if (!surface_ || IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::error("cannot save the screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool saveScreenshot(const std::string& path, int width, int height) {
    HeadlessCanvas canvas(width, height);
    if (!canvas.surface()) return false;
    canvas.render();
    return canvas.savePng(path);
}
