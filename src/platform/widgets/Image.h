#pragma once
// A sprite (or a flat colour without one) stretched over the element's rectangle. The override
// sprite, when set, is shown instead of the sprite. A filled image shows `fillAmount` (0..1,
// clamped when set) of itself: from one side (horizontal, vertical) or swept around its centre
// (radial, clockwise from the origin side by default).
#include "platform/data/FieldTraits.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Graphic.h"

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
inline const EnumNameList<ImageType>& enumNames(ImageType) {
    static const EnumNameList<ImageType> n{{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}};
    return n;
}
inline const EnumNameList<FillMethod>& enumNames(FillMethod) {
    static const EnumNameList<FillMethod> n{{"Horizontal", FillMethod::Horizontal},
                                            {"Vertical", FillMethod::Vertical},
                                            {"Radial360", FillMethod::Radial360}};
    return n;
}

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;
    const Sprite* overrideSprite = nullptr;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = mathf::clamp01(amount); }
    const Sprite* activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
    // Sizes the rectangle to the active sprite's own pixels.
    void setNativeSize();

    void paint(const WidgetPaint& p) override;

    template <class F>
    static void reflect(F& f) {
        Graphic::reflect(f);
        f.field("sprite", &Image::sprite);
        f.field("overrideSprite", &Image::overrideSprite);
        f.field("imageType", &Image::type);  // "type" names the component in scene files
        f.field("fillMethod", &Image::fillMethod);
        f.field("fillOrigin", &Image::fillOrigin);
        f.field("fillClockwise", &Image::fillClockwise);
        f.field("fillAmount", &Image::fillAmount_);
        f.field("preserveAspect", &Image::preserveAspect);
    }

private:
    void paintRadial(const WidgetPaint& p, const Rect& r, Color tint, const Bitmap* bitmap) const;
    float fillAmount_ = 1.f;
};
