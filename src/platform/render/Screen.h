#pragma once
// The size in pixels of the area that shows the game: the current render target's viewport, or,
// with no target (headless runs), the size the app set (540×960 unless told otherwise).
#include "platform/core/Math.h"

class Screen {
public:
    static int width();
    static int height();
    static Vec2 size() { return {float(width()), float(height())}; }
    static void setHeadlessSize(int width, int height);
    // How many times the art's own pixel size sprites are rasterised at (1 at a 1920-pixel-high
    // screen showing interface art at its reference size); set by the renderer each frame.
    static float displayScale();
    static void setDisplayScale(float scale);
};
