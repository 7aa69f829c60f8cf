#include "platform/data/FieldTraits.h"

#include <cstdio>

void ReadContext::fail(const std::string& message) const {
    std::string where = file_;
    if (!objectPath_.empty()) where += ": " + objectPath_;
    if (!field_.empty()) where += ": " + field_;
    throw LoadError(where + ": " + message);
}

void ReadContext::deferObject(std::string path, std::function<void(GameObject*)> assign) {
    pending_.push_back({std::move(path), objectPath_, field_, std::move(assign)});
}

GameObject* ReadContext::resolve(const std::string& path) const {
    if (!roots_ || roots_->empty()) return nullptr;
    if (rootIsBase_) {
        GameObject* root = roots_->front();
        return path == "." ? root : root->findChild(path);
    }
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : *roots_)
        if (r->name() == first) {
            if (slash == std::string::npos) return r;
            if (GameObject* o = r->findChild(std::string_view(path).substr(slash + 1))) return o;
        }
    return nullptr;
}

void ReadContext::resolveAll() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        objectPath_ = p.objectPath;
        field_ = p.field;
        GameObject* target = nullptr;
        if (!p.path.empty()) {
            target = resolve(p.path);
            if (!target) fail("reference \"" + p.path + "\" names no object");
        }
        p.assign(target);
    }
    field_.clear();
}

void FieldTraits<Vec2>::read(const Json& v, Vec2& out, ReadContext& ctx) {
    if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number()) {
        out = {v[0].get<float>(), v[1].get<float>()};
        return;
    }
    if (v.is_number()) {
        out = {v.get<float>(), v.get<float>()};
        return;
    }
    ctx.fail("expected [x, y], got " + v.dump());
}

void FieldTraits<Color>::read(const Json& v, Color& out, ReadContext& ctx) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        for (auto& e : v)
            if (!e.is_number()) ctx.fail("colour parts are numbers: " + v.dump());
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() == 4 ? v[3].get<float>() : 1.f};
        return;
    }
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = s.size() == 7 || s.size() == 9;
        ok = ok && s[0] == '#' && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
        if (ok && s.size() == 9) ok = std::sscanf(s.c_str() + 7, "%2x", &a) == 1;
        if (ok) {
            out = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
            return;
        }
    }
    ctx.fail("expected a colour [r, g, b, a] or \"#rrggbb\", got " + v.dump());
}

void FieldTraits<Ref<GameObject>>::read(const Json& v, Ref<GameObject>& out, ReadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) ctx.fail("a reference is an object path, not " + v.dump());
    ctx.deferObject(v.get<std::string>(), [&out](GameObject* o) { out = o; });
}

Json FieldTraits<Ref<GameObject>>::write(const Ref<GameObject>& v) {
    return v ? Json(v->path()) : Json(nullptr);
}
