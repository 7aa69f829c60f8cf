/*
 * Turns JSON values into fields and reports refusals with their place in the data. Plain values
 * are converted at once, while object references are queued in the ReadContext, since their
 * targets may not exist yet. Once the tree is built, resolveAll must run to look up the paths and
 * fill the waiting fields.
 */
#include "platform/data/FieldTraits.h"

#include <cstdio>

void ReadContext::fail(const std::string& message) const {
    std::string where = file_;
    if (!objectPath_.empty()) where += ": " + objectPath_;
    if (!field_.empty()) where += ": " + field_;
    throw LoadError(where + ": " + message);
}

void ReadContext::deferObject(std::string path, std::function<void(GameObject*)> assign) {
    // The current object path and field are saved with the request, because both will have moved
    // on by the time it is resolved.
    pending_.push_back({std::move(path), objectPath_, field_, std::move(assign)});
}

GameObject* ReadContext::resolve(const std::string& path) const {
    if (!roots_ || roots_->empty()) return nullptr;
    // With a base root, paths leave out its name: "Arm/Hand" is looked up below the root and "."
    // is the root itself.
    if (rootIsBase_) {
        GameObject* root = roots_->front();
        return path == "." ? root : root->findChild(path);
    }
    // Otherwise the first segment names a root: "Player/Arm" gives "Player", then "Arm" is
    // searched below it.
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : *roots_)
        if (r->name() == first) {
            if (slash == std::string::npos) return r;
            // Roots may share a name, so a miss here goes on to the next one instead of ending the
            // search.
            if (GameObject* o = r->findChild(std::string_view(path).substr(slash + 1))) return o;
        }
    return nullptr;
}

void ReadContext::resolveAll() {
    // The list is moved out first, so an assign that defers again cannot disturb the loop.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        // Restores the place of the request, so that a failure here or inside assign names the
        // field that holds the reference.
        objectPath_ = p.objectPath;
        field_ = p.field;
        GameObject* target = nullptr;
        // An empty path skips the lookup and assigns null; only a path that was given and not
        // found fails.
        if (!p.path.empty()) {
            target = resolve(p.path);
            if (!target) fail("reference \"" + p.path + "\" names no object");
        }
        p.assign(target);
    }
    field_.clear();
}

std::string outOfRange(const Json& v, double min, double max) {
    char range[64];
    std::snprintf(range, sizeof range, "[%.9g, %.9g]", min, max);
    return JsonText::quote(v) + " is outside " + range;
}

void FieldTraits<Vec2>::read(const Json& v, Vec2& out, ReadContext& ctx) {
    // [x, y] or [x, y, z]: the z of a position is the file's only and is not kept.
    if (v.is_array() && (v.size() == 2 || v.size() == 3)) {
        out = {readNumber<float>(v[0], ctx), readNumber<float>(v[1], ctx)};
        return;
    }
    // A single number sets both axes: 2 reads as (2, 2).
    if (v.is_number()) {
        const float both = readNumber<float>(v, ctx);
        out = {both, both};
        return;
    }
    ctx.fail("expected [x, y], got " + JsonText::quote(v));
}

void FieldTraits<Color>::read(const Json& v, Color& out, ReadContext& ctx) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        out = {readNumber<float>(v[0], ctx), readNumber<float>(v[1], ctx), readNumber<float>(v[2], ctx),
               v.size() == 4 ? readNumber<float>(v[3], ctx) : 1.f};
        return;
    }
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Alpha starts opaque for the short form: "#ff8000" gives 255, 128, 0 and 255, stored as
        // about (1, 0.502, 0, 1).
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = s.size() == 7 || s.size() == 9;
        ok = ok && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
        if (ok && s.size() == 9) ok = std::sscanf(s.c_str() + 7, "%2x", &a) == 1;
        if (ok) {
            out = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
            return;
        }
    }
    ctx.fail("expected a colour [r, g, b, a] or \"#rrggbb\", got " + JsonText::quote(v));
}

void FieldTraits<Ref<GameObject>>::read(const Json& v, Ref<GameObject>& out, ReadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) ctx.fail("a reference is an object path, not " + JsonText::quote(v));
    // The field is captured by reference, so it must stay at the same address until resolveAll has
    // run.
    ctx.deferObject(v.get<std::string>(), [&out](GameObject* o) { out = o; });
}

Json FieldTraits<Ref<GameObject>>::write(const Ref<GameObject>& v) {
    return v ? Json(v->path()) : Json(nullptr);
}
