#pragma once
// A UTF-8 label inside the element's rectangle, placed by `alignment`. With `wrap` the lines break
// at the rectangle's width; without it only at line feeds. The text is rasterised at its size on
// screen and again only when the text, size or width changes.
#include <string>

#include "platform/data/FieldTraits.h"
#include "platform/render/Bitmap.h"
#include "platform/widgets/Graphic.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
inline const EnumNameList<TextAnchor>& enumNames(TextAnchor) {
    static const EnumNameList<TextAnchor> n{
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return n;
}
// The horizontal (0 left .. 1 right) and vertical (0 bottom .. 1 top) placement of an anchor.
Vec2 anchorFraction(TextAnchor anchor);

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;

    Text() { raycastTarget = false; }
    void paint(const WidgetPaint& p) override;
    // The size of the rendered text in canvas units at the last paint (0 before any).
    Vec2 renderedSize() const { return renderedSize_; }

    template <class F>
    static void reflect(F& f) {
        Graphic::reflect(f);
        f.field("text", &Text::text);
        f.field("fontSize", &Text::fontSize);
        f.field("alignment", &Text::alignment);
        f.field("wrap", &Text::wrap);
    }

private:
    Bitmap bitmap_;
    std::string renderedText_;
    int renderedPixels_ = 0;
    int renderedWrap_ = -1;
    TextAnchor renderedAlignment_ = TextAnchor::UpperLeft;
    Vec2 renderedSize_;
};
