/*
 * Reads and writes optional materials as JSON, by resource path or as inline fields; on writing a
 * name wins, so a material loaded from a file is stored as its path and not as its numbers.
 */
#include "platform/physics/PhysicsMaterial2D.h"

#include "platform/data/Resources.h"

namespace {
void readFields(const Json& v, PhysicsMaterial2D& m, ReadContext& ctx) {
    // Keys left out keep the value m already has, so {"friction": 0.1} still gets the default
    // bounciness 0.
    for (auto& [key, value] : v.items()) {
        if (key == "friction")
            m.friction = readNumber<float>(value, ctx);
        else if (key == "bounciness")
            m.bounciness = readNumber<float>(value, ctx);
        else
            ctx.fail("unknown material field \"" + key + "\"");
    }
}
}  // namespace

void FieldTraits<std::optional<PhysicsMaterial2D>>::read(const Json& v, std::optional<PhysicsMaterial2D>& out,
                                                         ReadContext& ctx) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    PhysicsMaterial2D m;
    if (v.is_string()) {
        m.name = v.get<std::string>();
        const Json* file = Resources::loadJson(m.name);
        if (!file || !file->is_object()) ctx.fail("no physics material \"" + m.name + "\"");
        readFields(*file, m, ctx);
    } else if (v.is_object()) {
        readFields(v, m, ctx);
    } else {
        ctx.fail("a physics material is an object or a resource path, not " + JsonText::quote(v));
    }
    out = m;
}

Json FieldTraits<std::optional<PhysicsMaterial2D>>::write(const std::optional<PhysicsMaterial2D>& v) {
    // No material is written as null, which read() turns back into an empty optional.
    if (!v) return nullptr;
    if (!v->name.empty()) return v->name;
    return Json{{"friction", v->friction}, {"bounciness", v->bounciness}};
}
