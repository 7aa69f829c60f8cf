#pragma once
// Draws frames without a display, into an RGBA image in memory. While it lives it is the current
// render target (the screen is its size); the previous one comes back when it goes.
#include <memory>
#include <string>

#include "platform/render/RenderTarget.h"

class HeadlessCanvas {
public:
    HeadlessCanvas(int width, int height);
    ~HeadlessCanvas();
    HeadlessCanvas(const HeadlessCanvas&) = delete;
    HeadlessCanvas& operator=(const HeadlessCanvas&) = delete;

    // Draws the engine's current frame (the renderer's draw step) into the image.
    void render();
    SDL_Surface* surface() const { return surface_; }
    // The pixel at (x, y), origin at the top left, as 0xRRGGBBAA.
    unsigned pixel(int x, int y) const;
    bool savePng(const std::string& path) const;

private:
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SurfaceRenderTarget> target_;
    RenderTarget* previous_ = nullptr;
};

// Draws the current frame at width × height pixels into a PNG file; false (logged) on failure.
bool saveScreenshot(const std::string& path, int width, int height);
