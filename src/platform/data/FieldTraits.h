#pragma once
// How a registered field is read from JSON, written back, and copied when a tree is cloned.
// Modules add their own value types by specialising FieldTraits (sprites, clips, curves...).
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

using Json = nlohmann::json;

// A scene or template that cannot be loaded; the message names the file and the object path.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the loader knows while it reads one file: where it is (for messages) and the references
// that wait for the file's tree to be complete.
class ReadContext {
public:
    ReadContext(std::string file, std::vector<GameObject*>* roots, bool rootIsBase)
        : file_(std::move(file)), roots_(roots), rootIsBase_(rootIsBase) {}

    const std::string& file() const { return file_; }
    void setObjectPath(std::string path) { objectPath_ = std::move(path); }
    const std::string& objectPath() const { return objectPath_; }
    void setField(std::string field) { field_ = std::move(field); }

    [[noreturn]] void fail(const std::string& message) const;

    // An object path from the root of this file ("" is no object). Resolved once the file's tree
    // is built; `assign` receives the object. A path that names nothing fails the load.
    void deferObject(std::string path, std::function<void(GameObject*)> assign);
    void resolveAll();

private:
    GameObject* resolve(const std::string& path) const;

    struct Pending {
        std::string path;
        std::string objectPath;
        std::string field;
        std::function<void(GameObject*)> assign;
    };
    std::string file_;
    std::string objectPath_;
    std::string field_;
    std::vector<GameObject*>* roots_;
    bool rootIsBase_;  // a template file: paths start below its single root
    std::vector<Pending> pending_;
};

// Original object → its copy, for the objects and components of a cloned tree.
class CloneMap {
public:
    void add(const Object* original, Object* copy) { map_[original] = copy; }
    template <class T>
    T* remap(T* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

template <class E>
using EnumNameList = std::vector<std::pair<const char*, E>>;

// Enumerations with names declare, next to the enumeration:
//     inline const EnumNameList<Mode>& enumNames(Mode) { static const EnumNameList<Mode> n{{"a", Mode::a}};
//     return n; }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    enumNames(e);
};

template <class M, class = void>
struct FieldTraits;

template <class M>
struct PlainFieldTraits {
    static void read(const Json& v, M& out, ReadContext& ctx) {
        try {
            out = v.get<M>();
        } catch (const Json::exception& e) {
            ctx.fail(std::string("bad value ") + v.dump() + ": " + e.what());
        }
    }
    static Json write(const M& v) { return Json(v); }
    static void copy(const M& src, M& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool> {};
template <>
struct FieldTraits<int> : PlainFieldTraits<int> {};
template <>
struct FieldTraits<float> : PlainFieldTraits<float> {};
template <>
struct FieldTraits<double> : PlainFieldTraits<double> {};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string> {};

template <>
struct FieldTraits<Vec2> {
    static void read(const Json& v, Vec2& out, ReadContext& ctx);
    static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void copy(const Vec2& src, Vec2& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<Color> {
    // [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static void read(const Json& v, Color& out, ReadContext& ctx);
    static Json write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void copy(const Color& src, Color& dst, const CloneMap&) { dst = src; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static void read(const Json& v, E& out, ReadContext& ctx) {
        if (v.is_number_integer()) {
            out = static_cast<E>(v.get<int>());
            return;
        }
        if constexpr (NamedEnum<E>) {
            if (v.is_string())
                for (auto& [name, value] : enumNames(E{}))
                    if (v.get<std::string>() == name) {
                        out = value;
                        return;
                    }
        }
        ctx.fail("unknown enumeration member " + v.dump());
    }
    static Json write(const E& v) {
        if constexpr (NamedEnum<E>) {
            for (auto& [name, value] : enumNames(E{}))
                if (value == v) return name;
        }
        return static_cast<int>(v);
    }
    static void copy(const E& src, E& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<Ref<GameObject>> {
    static void read(const Json& v, Ref<GameObject>& out, ReadContext& ctx);
    static Json write(const Ref<GameObject>& v);
    static void copy(const Ref<GameObject>& src, Ref<GameObject>& dst, const CloneMap& map) {
        dst = map.remap(src.get());
    }
};

// A component reference is written as the path of its object; it names the component of the
// field's type on that object.
template <class T>
requires std::is_base_of_v<Component, T>
struct FieldTraits<Ref<T>> {
    static void read(const Json& v, Ref<T>& out, ReadContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) ctx.fail("a reference is an object path, not " + v.dump());
        std::string path = v.get<std::string>();
        ReadContext* c = &ctx;
        ctx.deferObject(path, [&out, c, path](GameObject* o) {
            T* t = o ? o->getComponent<T>() : nullptr;
            if (o && !t) c->fail("object \"" + path + "\" has no component of the referenced type");
            out = t;
        });
    }
    static Json write(const Ref<T>& v) { return v ? Json(v->gameObject().path()) : Json(nullptr); }
    static void copy(const Ref<T>& src, Ref<T>& dst, const CloneMap& map) { dst = map.remap(src.get()); }
};

template <class M>
struct FieldTraits<std::vector<M>> {
    static void read(const Json& v, std::vector<M>& out, ReadContext& ctx) {
        if (!v.is_array()) ctx.fail("expected a list, got " + v.dump());
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) FieldTraits<M>::read(v[i], out[i], ctx);
    }
    static Json write(const std::vector<M>& v) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldTraits<M>::write(e));
        return a;
    }
    static void copy(const std::vector<M>& src, std::vector<M>& dst, const CloneMap& map) {
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldTraits<M>::copy(src[i], dst[i], map);
    }
};
