/*
 * Loads materials from JSON resources by path and keeps them in a cache, so fields naming the same
 * path share one object. Field reading goes through the same load and turns a missing resource
 * into a read failure.
 */
#include "platform/render/Material.h"

#include <map>

#include "platform/core/ProcessValues.h"
#include "platform/data/Resources.h"

namespace {
ProcessValue<std::map<std::string, std::unique_ptr<Material>, std::less<>>> cache;
}

const Material* Material::load(std::string_view path) {
    auto& c = cache.get();
    if (auto it = c.find(path); it != c.end()) return it->second.get();
    const Json* json = Resources::loadJson(path);
    // A missing resource is not remembered, so the next call looks again.
    if (!json) return nullptr;
    auto m = std::make_unique<Material>();
    m->path = std::string(path);
    ReadContext ctx(std::string(path), nullptr, false);
    // A key absent from the JSON leaves the member's default in place.
    auto get = [&](const char* key, auto& out) {
        if (auto it = json->find(key); it != json->end()) {
            ctx.setField(key);
            FieldTraits<std::decay_t<decltype(out)>>::read(*it, out, ctx);
        }
    };
    get("shader", m->shader);
    get("color", m->color);
    get("waveAmplitude", m->waveAmplitude);
    get("waveLength", m->waveLength);
    get("waveSpeed", m->waveSpeed);
    // Inserted only after every field has been read, so a read that throws leaves no half-filled
    // entry.
    return c.emplace(std::string(path), std::move(m)).first->second.get();
}

void FieldTraits<const Material*>::read(const Json& v, const Material*& out, ReadContext& ctx) {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) ctx.fail("a material is a resource path, not " + JsonText::quote(v));
    out = Material::load(v.get<std::string>());
    if (!out) ctx.fail("no material resource \"" + v.get<std::string>() + "\"");
}
