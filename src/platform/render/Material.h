#pragma once
// How a sprite renderer shades its sprite. A material is a JSON resource by path:
//   {"shader": "default" | "water", "color": [r, g, b, a],
//    "waveAmplitude": 0.04, "waveLength": 1.5, "waveSpeed": 1.2}
// "water" tints the sprite and lets its surface sway in a gentle travelling wave (world units and
// seconds of real time, so the water still moves behind a dialog). Fields hold `const Material*`.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/data/FieldTraits.h"

enum class Shader { Default, Water };
inline const EnumNameList<Shader>& enumNames(Shader) {
    static const EnumNameList<Shader> n{{"default", Shader::Default}, {"water", Shader::Water}};
    return n;
}

class Material {
public:
    std::string path;
    Shader shader = Shader::Default;
    Color color = Color::white();
    float waveAmplitude = 0.04f;
    float waveLength = 1.5f;
    float waveSpeed = 1.2f;

    // The cached material of a resource path; null when none ships. Bad contents throw LoadError.
    static const Material* load(std::string_view path);
};

template <>
struct FieldTraits<const Material*> {
    static void read(const Json& v, const Material*& out, ReadContext& ctx);
    static Json write(const Material* const& v) { return v ? Json(v->path) : Json(nullptr); }
    static void copy(const Material* const& src, const Material*& dst, const CloneMap&) { dst = src; }
};
