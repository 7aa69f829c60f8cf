/*
 * Draws a label as one tinted bitmap. paint() compares the text, pixel size, wrap width and
 * alignment with those of the last rendering and calls SDL_ttf only when one differs. It then
 * places the bitmap in the rectangle by the alignment and draws it.
 */
#include "platform/widgets/Text.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/data/TypeRegistry.h"
#include "platform/widgets/Font.h"

REGISTER_COMPONENT(Text);

// Relies on the enumerators' order, three to a row from the top: MiddleRight is 5, giving {1,
// 0.5}.
Vec2 anchorFraction(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {(i % 3) * 0.5f, 1.f - (i / 3) * 0.5f};
}

void Text::paint(const WidgetPaint& p) {
    Color tint = multiply(color, p.tint);
    if (text.empty() || tint.a <= 0 || fontSize <= 0) return;
    int pixels = std::max(1, int(std::lround(fontSize * p.pixelsPerUnit)));
    // SDL_ttf takes a wrap width of 0 as breaking at line feeds only, so a very narrow rectangle
    // is held at 1 pixel or more.
    int wrapPixels = wrap ? std::max(1, int(std::floor(p.rect.width * p.pixelsPerUnit))) : 0;
    if (text != renderedText_ || pixels != renderedPixels_ || wrapPixels != renderedWrap_ ||
        alignment != renderedAlignment_) {
        // Recorded before rendering, so a failed attempt is not repeated every frame, only once
        // one of these values changes.
        renderedText_ = text;
        renderedPixels_ = pixels;
        renderedWrap_ = wrapPixels;
        renderedAlignment_ = alignment;
        SDL_Surface* surface = nullptr;
        if (TTF_Font* font = Font::get(pixels)) {
            float h = anchorFraction(alignment).x;
            TTF_SetFontWrappedAlign(font, h < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
                                          : h < 0.75f ? TTF_WRAPPED_ALIGN_CENTER
                                                      : TTF_WRAPPED_ALIGN_RIGHT);
            // Rendered in white and coloured by the tint when drawn, so a colour change or fade
            // needs no new rendering.
            surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                     Uint32(wrapPixels));
        }
        bitmap_.reset(surface);
        renderedSize_ = Vec2{float(bitmap_.width()), float(bitmap_.height())} / p.pixelsPerUnit;
    }
    if (!bitmap_.surface()) return;
    Vec2 f = anchorFraction(alignment);
    const Rect& r = p.rect;
    Vec2 min{r.x + (r.width - renderedSize_.x) * f.x, r.y + (r.height - renderedSize_.y) * f.y};
    // Whole pixels keep glyphs crisp when the element is neither scaled nor turned.
    Vec2 screenMin = p.toScreen.apply(min);
    // One shift for all four corners, so the bitmap keeps its shape.
    Vec2 snap{std::round(screenMin.x) - screenMin.x, std::round(screenMin.y) - screenMin.y};
    Vec2 size = renderedSize_;
    Vec2 corners[4] = {p.toScreen.apply(min) + snap, p.toScreen.apply(min + Vec2{size.x, 0}) + snap,
                       p.toScreen.apply(min + size) + snap, p.toScreen.apply(min + Vec2{0, size.y}) + snap};
    p.painter.quad(&bitmap_, corners, tint);
}
