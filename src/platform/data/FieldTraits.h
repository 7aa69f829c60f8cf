#pragma once
// How a registered field is read from JSON, written back, and copied when a tree is cloned.
// Modules add their own value types by specialising FieldTraits (sprites, clips, curves...).
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/data/JsonText.h"

// What a reader knows while it reads one file: where it is (for messages) and, in a scene or
// template, the references that wait for the file's tree to be complete. Every input read as JSON
// goes through one, so that each refusal names the file, the object path and the field.
class ReadContext {
public:
    explicit ReadContext(std::string file, std::vector<GameObject*>* roots = nullptr, bool rootIsBase = false)
        : file_(std::move(file)), roots_(roots), rootIsBase_(rootIsBase) {}

    const std::string& file() const { return file_; }
    void setObjectPath(std::string path) { objectPath_ = std::move(path); }
    const std::string& objectPath() const { return objectPath_; }
    void setField(std::string field) { field_ = std::move(field); }
    const std::string& field() const { return field_; }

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
concept DataNumber = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;

// The values a number in data may take, both ends included.
template <DataNumber M>
struct NumberRange {
    M min;
    M max;
};

// The longest list a field takes.
struct MaxItems {
    std::size_t count;
};

// Floats in data stay within this magnitude unless their field says otherwise: far beyond any
// position, size, speed or time a level uses, and far from where the physics overflows.
inline constexpr double MAX_DATA_MAGNITUDE = 1e6;

template <DataNumber M>
constexpr NumberRange<M> defaultRange() {
    if constexpr (std::is_integral_v<M>)
        return {std::numeric_limits<M>::min(), std::numeric_limits<M>::max()};
    else
        return {static_cast<M>(-MAX_DATA_MAGNITUDE), static_cast<M>(MAX_DATA_MAGNITUDE)};
}

// "1e+300 is outside [0, 10]": the refusal of a number outside its range.
std::string outOfRange(const Json& v, double min, double max);

// A number from data: a JSON number, finite, whole for an integer type, within `range`; anything
// else fails the read.
template <DataNumber M>
M readNumber(const Json& v, ReadContext& ctx, NumberRange<M> range = defaultRange<M>()) {
    if (!v.is_number()) ctx.fail("expected a number, got " + JsonText::quote(v));
    double d = v.is_number_unsigned()  ? static_cast<double>(v.get<std::uint64_t>())
               : v.is_number_integer() ? static_cast<double>(v.get<std::int64_t>())
                                       : v.get<double>();
    if constexpr (std::is_integral_v<M>)
        if (d != std::trunc(d)) ctx.fail("expected a whole number, got " + JsonText::quote(v));
    if (!(d >= static_cast<double>(range.min) && d <= static_cast<double>(range.max)))
        ctx.fail(outOfRange(v, static_cast<double>(range.min), static_cast<double>(range.max)));
    return static_cast<M>(d);
}

template <DataNumber M>
struct FieldTraits<M> {
    static void read(const Json& v, M& out, ReadContext& ctx) { out = readNumber<M>(v, ctx); }
    static Json write(const M& v) { return Json(v); }
    static void copy(const M& src, M& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<bool> {
    static void read(const Json& v, bool& out, ReadContext& ctx) {
        if (!v.is_boolean()) ctx.fail("expected true or false, got " + JsonText::quote(v));
        out = v.get<bool>();
    }
    static Json write(const bool& v) { return Json(v); }
    static void copy(const bool& src, bool& dst, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<std::string> {
    static void read(const Json& v, std::string& out, ReadContext& ctx) {
        if (!v.is_string()) ctx.fail("expected a text, got " + JsonText::quote(v));
        out = v.get<std::string>();
    }
    static Json write(const std::string& v) { return Json(v); }
    static void copy(const std::string& src, std::string& dst, const CloneMap&) { dst = src; }
};

// Reads object[key] into `out` when the key is there (a missing key keeps `out`), naming the key
// (after the field being read, if any: "Animator.states.speed") in any refusal.
template <class M>
void readMember(const Json& object, const std::string& key, M& out, ReadContext& ctx) {
    auto it = object.find(key);
    if (it == object.end()) return;
    const std::string outer = ctx.field();
    ctx.setField(outer.empty() ? key : outer + "." + key);
    FieldTraits<M>::read(*it, out, ctx);
    ctx.setField(outer);
}
template <DataNumber M>
void readMember(const Json& object, const std::string& key, M& out, ReadContext& ctx, NumberRange<M> range) {
    auto it = object.find(key);
    if (it == object.end()) return;
    const std::string outer = ctx.field();
    ctx.setField(outer.empty() ? key : outer + "." + key);
    out = readNumber<M>(*it, ctx, range);
    ctx.setField(outer);
}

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
    // A member's name, or its number; a number no member has is refused.
    static void read(const Json& v, E& out, ReadContext& ctx) {
        if constexpr (NamedEnum<E>) {
            for (auto& [name, value] : enumNames(E{}))
                if ((v.is_string() && v.get<std::string>() == name) ||
                    (v.is_number_integer() && v.get<std::int64_t>() == static_cast<std::int64_t>(value))) {
                    out = value;
                    return;
                }
        } else if (v.is_number_integer()) {
            out = static_cast<E>(readNumber<int>(v, ctx));
            return;
        }
        ctx.fail("unknown enumeration member " + JsonText::quote(v));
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
        if (!v.is_string()) ctx.fail("a reference is an object path, not " + JsonText::quote(v));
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
        if (!v.is_array()) ctx.fail("expected a list, got " + JsonText::quote(v));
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
