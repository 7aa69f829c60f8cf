/*
 * Keeps the process-wide table of component types, which registration fills and loading, cloning
 * and dumping look up by name. Each type is held by pointer, so its address stays the same as
 * others are added.
 */
#include "platform/data/TypeRegistry.h"

namespace {
// Filled by static initialisers; never reset (the set of types is fixed for the process).
std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& types() {
    // A local static is made on first use, so it exists whichever source file's static initialiser
    // registers first.
    static std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> map;
    return map;
}
}  // namespace

const FieldInfo* ComponentType::field(std::string_view fieldName) const {
    // The first match in registration order wins.
    for (auto& f : fields)
        if (f->name() == fieldName) return f.get();
    return nullptr;
}

bool ComponentType::call(Component& target, std::string_view method) const {
    auto it = methods.find(method);
    if (it == methods.end()) return false;
    // The registered function casts `target` without a check, so it must be a component of this
    // type.
    it->second(target);
    return true;
}

ComponentType& TypeRegistry::insert(const char* name) {
    auto& slot = types()[name];
    slot = std::make_unique<ComponentType>();
    slot->name = name;
    return *slot;
}

const ComponentType* TypeRegistry::find(std::string_view name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : it->second.get();
}

std::vector<const ComponentType*> TypeRegistry::all() {
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : types()) out.push_back(type.get());
    return out;
}

Component* TypeRegistry::addByName(GameObject& object, std::string_view name) {
    const ComponentType* type = find(name);
    return type ? object.addComponent(type->create(), type) : nullptr;
}
