#pragma once
// Friction and bounciness shared by the colliders of a body. In data a material is written inline,
// {"friction": 0.2, "bounciness": 0.8}, or as the resource path of a JSON file with those keys;
// null (or leaving the field out) means no material: the engine default applies.
#include <optional>
#include <string>

#include "platform/data/FieldTraits.h"

struct PhysicsMaterial2D {
    static constexpr float DEFAULT_FRICTION = 0.4f;
    static constexpr float DEFAULT_BOUNCINESS = 0.f;

    std::string name;  // the resource path it was loaded from, if any
    float friction = DEFAULT_FRICTION;
    float bounciness = DEFAULT_BOUNCINESS;

    bool operator==(const PhysicsMaterial2D&) const = default;
};

template <>
struct FieldTraits<std::optional<PhysicsMaterial2D>> {
    static void read(const Json& v, std::optional<PhysicsMaterial2D>& out, ReadContext& ctx);
    static Json write(const std::optional<PhysicsMaterial2D>& v);
    static void copy(const std::optional<PhysicsMaterial2D>& src, std::optional<PhysicsMaterial2D>& dst,
                     const CloneMap&) {
        dst = src;
    }
};
