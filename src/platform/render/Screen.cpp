/*
 * Answers size queries from the current target on each call, and keeps the fallback size and the
 * display scale as process values.
 */
#include "platform/render/Screen.h"

#include "platform/core/ProcessValues.h"
#include "platform/render/RenderTarget.h"

namespace {
ProcessValue<int> headlessWidth{540};
ProcessValue<int> headlessHeight{960};
ProcessValue<float> scale{1.0f};
}  // namespace

int Screen::width() {
    auto* t = RenderTarget::current();
    // A target whose viewport has no width yet also falls back to the headless size.
    return t && t->viewport().w > 0 ? t->viewport().w : headlessWidth.get();
}

int Screen::height() {
    auto* t = RenderTarget::current();
    return t && t->viewport().h > 0 ? t->viewport().h : headlessHeight.get();
}

void Screen::setHeadlessSize(int width, int height) {
    headlessWidth = width;
    headlessHeight = height;
}

float Screen::displayScale() { return scale.get(); }
void Screen::setDisplayScale(float s) { scale = s; }
