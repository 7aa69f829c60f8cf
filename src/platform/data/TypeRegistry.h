#pragma once
// Component types by name, each with its registered fields and named methods. One registration,
// next to the component, drives the scene loader, cloning and the state dump:
//
//     class Rope : public Component {
//     public:
//         template <class F> static void reflect(F& f) { f.field("links", &Rope::links); }
//         std::vector<Ref<GameObject>> links;
//     };
//     REGISTER_COMPONENT(Rope);          // in Rope.cpp
//
// A derived component's reflect calls its base's first: `Base::reflect(f); f.field(...)`.
// A component that works through another on its own object names it, f.partner<Rigidbody2D>("Rigidbody2D"),
// and an object in data that has the one without the other fails the load. Named methods (animation events,
// driver calls) are registered with f.method("name", &T::fn). A number field whose sound values are narrower
// than any number of its type names them: f.field("maxParticles", &ParticleSystem::maxParticles,
// NumberRange<int>{0, 10000}); data outside them fails the load. A list whose cost grows faster than its
// length names its longest: f.field("points", &PolygonCollider2D::points_, MaxItems{64}).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/data/FieldTraits.h"

class FieldInfo {
public:
    explicit FieldInfo(std::string name) : name_(std::move(name)) {}
    virtual ~FieldInfo() = default;
    const std::string& name() const { return name_; }
    virtual void read(const Json& value, Component& target, ReadContext& ctx) const = 0;
    virtual Json write(const Component& source) const = 0;
    virtual void copy(const Component& source, Component& target, const CloneMap& map) const = 0;

private:
    std::string name_;
};

class ComponentType {
public:
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<std::unique_ptr<FieldInfo>> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> methods;
    // Components this one needs beside it on its object: the partner's name and whether an object has one.
    std::vector<std::pair<std::string, std::function<bool(const GameObject&)>>> partners;

    const FieldInfo* field(std::string_view fieldName) const;
    // Calls a registered method; false when there is none by that name.
    bool call(Component& target, std::string_view method) const;
};

template <class T>
class FieldRegistrar {
public:
    explicit FieldRegistrar(ComponentType& type) : type_(type) {}

    template <class M, class B>
    FieldRegistrar& field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        type_.fields.push_back(std::make_unique<Member<M>>(std::move(name), static_cast<M T::*>(member)));
        return *this;
    }
    template <class M, class B>
    FieldRegistrar& field(std::string name, std::vector<M> B::*member, MaxItems most) {
        static_assert(std::is_base_of_v<B, T>);
        type_.fields.push_back(std::make_unique<Member<std::vector<M>>>(
            std::move(name), static_cast<std::vector<M> T::*>(member), most));
        return *this;
    }
    template <DataNumber M, class B>
    FieldRegistrar& field(std::string name, M B::*member, NumberRange<M> range) {
        static_assert(std::is_base_of_v<B, T>);
        type_.fields.push_back(
            std::make_unique<Member<M>>(std::move(name), static_cast<M T::*>(member), range));
        return *this;
    }
    template <class P>
    FieldRegistrar& partner(std::string name) {
        type_.partners.emplace_back(std::move(name),
                                    [](const GameObject& o) { return o.getComponent<P>() != nullptr; });
        return *this;
    }
    template <class B>
    FieldRegistrar& method(std::string name, void (B::*fn)()) {
        static_assert(std::is_base_of_v<B, T>);
        type_.methods[std::move(name)] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

private:
    template <class M>
    class Member : public FieldInfo {
    public:
        Member(std::string name, M T::*member) : FieldInfo(std::move(name)), member_(member) {}
        template <class R>
        Member(std::string name, M T::*member, R range)
            : FieldInfo(std::move(name)), member_(member), range_(range) {}
        void read(const Json& value, Component& target, ReadContext& ctx) const override {
            M& out = static_cast<T&>(target).*member_;
            if constexpr (DataNumber<M>) {
                if (range_) {
                    out = readNumber<M>(value, ctx, *range_);
                    return;
                }
            } else if constexpr (std::is_same_v<typename RangeOf<M>::type, MaxItems>) {
                if (range_ && value.is_array() && value.size() > range_->count)
                    ctx.fail("a list of " + std::to_string(value.size()) + " is longer than the " +
                             std::to_string(range_->count) + " this field takes");
            }
            FieldTraits<M>::read(value, out, ctx);
        }
        Json write(const Component& source) const override {
            return FieldTraits<M>::write(static_cast<const T&>(source).*member_);
        }
        void copy(const Component& source, Component& target, const CloneMap& map) const override {
            FieldTraits<M>::copy(static_cast<const T&>(source).*member_, static_cast<T&>(target).*member_,
                                 map);
        }

    private:
        template <class N>
        struct RangeOf {
            using type = std::monostate;
        };
        template <DataNumber N>
        struct RangeOf<N> {
            using type = NumberRange<N>;
        };
        template <class N>
        struct RangeOf<std::vector<N>> {
            using type = MaxItems;
        };
        M T::*member_;
        std::optional<typename RangeOf<M>::type> range_;
    };
    ComponentType& type_;
};

class TypeRegistry {
public:
    static const ComponentType* find(std::string_view name);
    static std::vector<const ComponentType*> all();

    template <class T>
    static bool add(const char* name) {
        auto& type = insert(name);
        type.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (requires(FieldRegistrar<T> & f) { T::reflect(f); }) {
            FieldRegistrar<T> registrar(type);
            T::reflect(registrar);
        }
        ComponentTypeOf<T>::type = &type;
        return true;
    }

    // Makes a registered component on `object` by type name; null when the name is unknown.
    static Component* addByName(GameObject& object, std::string_view name);

private:
    static ComponentType& insert(const char* name);
};

#define REGISTER_COMPONENT(T) [[maybe_unused]] static const bool registered_##T = TypeRegistry::add<T>(#T)
