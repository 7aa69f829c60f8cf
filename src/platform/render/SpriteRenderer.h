#pragma once
// Draws a sprite centred on its object, through the object's transform. Tiled mode repeats the
// sprite over `size` (world units, centred) in whole tiles: as many along each side as fit best,
// stretched a little to fill it, so a block or a stack never ends in a cut tile. Simple mode draws
// it once at its own size. `color` tints and fades it; a water material adds its tint and a surface wave.
#include "platform/data/FieldTraits.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

enum class SpriteDrawMode { Simple, Tiled };
inline const EnumNameList<SpriteDrawMode>& enumNames(SpriteDrawMode) {
    static const EnumNameList<SpriteDrawMode> n{{"Simple", SpriteDrawMode::Simple},
                                                {"Tiled", SpriteDrawMode::Tiled}};
    return n;
}

class SpriteRenderer : public Drawable {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};
    const Material* material = nullptr;

    void draw(DrawList& list) override;
    // The drawn area's size in world units before the transform: the sprite's or the tiled size.
    Vec2 localSize() const;
    // How many whole tiles a tiled side of `length` shows: the nearest count, at least one.
    static int wholeTiles(float length, float tile);

    template <class F>
    static void reflect(F& f) {
        Drawable::reflect(f);
        f.field("sprite", &SpriteRenderer::sprite);
        f.field("color", &SpriteRenderer::color);
        f.field("flipX", &SpriteRenderer::flipX);
        f.field("flipY", &SpriteRenderer::flipY);
        f.field("drawMode", &SpriteRenderer::drawMode);
        f.field("size", &SpriteRenderer::size);
        f.field("material", &SpriteRenderer::material);
    }

private:
    void piece(DrawList& list, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color tint);
};
