#include "platform/data/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"

namespace {
const Json& requireTemplate(const std::string& path, const ReadContext* from) {
    const Json* json = Resources::loadJson(path);
    if (!json) {
        std::string message = "template \"" + path + "\" not found";
        if (from) from->fail(message);
        throw LoadError(message);
    }
    if (!json->is_object()) throw LoadError(path + ": a template file holds one object");
    return *json;
}

class Builder {
public:
    explicit Builder(ReadContext& ctx) : ctx_(ctx) {}

    GameObject* object(const Json& json, GameObject* parent, const std::string& parentPath) {
        if (!json.is_object()) {
            ctx_.setObjectPath(parentPath);
            ctx_.fail("an object is a JSON object, got " + json.dump());
        }
        std::string name = json.value("name", std::string("GameObject"));
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.setObjectPath(path);

        GameObject* o;
        if (auto t = json.find("template"); t != json.end()) {
            if (!t->is_string()) ctx_.fail("\"template\" is a resource path");
            o = instantiateTemplate(t->get<std::string>(), parent, &ctx_);
            ctx_.setObjectPath(path);
            if (json.contains("name")) o->setName(name);
        } else {
            o = GameObject::create(name, parent);
        }
        fill(*o, json, path, json.contains("template"));
        return o;
    }

    // The fields, components and children of `json` onto `o`. Over a template's objects a component
    // of a type the object has, and a child of a name it has, are changed in place, not added.
    void fill(GameObject& o, const Json& json, const std::string& path, bool overriding) {
        for (auto& [key, value] : json.items()) {
            if (key == "name" || key == "template" || key == "components" || key == "children") continue;
            attribute(o, key, value);
        }
        if (auto c = json.find("components"); c != json.end()) {
            if (!c->is_array()) ctx_.fail("\"components\" is a list");
            for (auto& entry : *c) component(o, entry, overriding);
        }
        if (auto c = json.find("children"); c != json.end()) {
            if (!c->is_array()) ctx_.fail("\"children\" is a list");
            for (auto& child : *c) {
                GameObject* same = overriding ? templateChild(o, child) : nullptr;
                if (!same) {
                    object(child, &o, path);
                    continue;
                }
                std::string childPath = path + "/" + same->name();
                ctx_.setObjectPath(childPath);
                fill(*same, child, childPath, true);
            }
        }
    }

    // The direct child of a template's object that `json` names, unless it places a template itself.
    static GameObject* templateChild(GameObject& o, const Json& json) {
        if (!json.is_object() || json.contains("template")) return nullptr;
        auto name = json.find("name");
        if (name == json.end() || !name->is_string()) return nullptr;
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (o.child(i)->name() == name->get<std::string>()) return o.child(i);
        return nullptr;
    }

    static GameObject* instantiateTemplate(const std::string& templatePath, GameObject* parent,
                                           const ReadContext* from) {
        const Json& json = requireTemplate(templatePath, from);
        std::vector<GameObject*> roots;
        ReadContext ctx(templatePath, &roots, true);
        Builder builder(ctx);
        // The root is reachable for references before its children are read.
        GameObject* root = builder.object(json, parent, "");
        roots.push_back(root);
        ctx.resolveAll();
        return root;
    }

private:
    void attribute(GameObject& o, const std::string& key, const Json& v) {
        ctx_.setField(key);
        if (key == "tag") {
            if (!v.is_string()) ctx_.fail("a tag is a text");
            o.setTag(v.get<std::string>());
        } else if (key == "active") {
            if (!v.is_boolean()) ctx_.fail("\"active\" is true or false");
            o.setActive(v.get<bool>());
        } else if (key == "position") {
            Vec2 p;
            FieldTraits<Vec2>::read(v, p, ctx_);
            o.transform().setLocalPosition(p);
        } else if (key == "rotation") {
            if (!v.is_number()) ctx_.fail("a rotation is degrees");
            o.transform().setLocalRotation(v.get<float>());
        } else if (key == "scale") {
            Vec2 s;
            FieldTraits<Vec2>::read(v, s, ctx_);
            o.transform().setLocalScale(s);
        } else {
            ctx_.fail("unknown object field \"" + key + "\"");
        }
        ctx_.setField("");
    }

    void component(GameObject& o, const Json& entry, bool overriding) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            ctx_.fail("a component needs a \"type\"");
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::find(typeName);
        if (!type) ctx_.fail("unknown component type \"" + typeName + "\"");
        Component* c = nullptr;
        if (overriding)
            for (auto& existing : o.components())
                if (existing->type() == type) {
                    c = existing.get();
                    break;
                }
        if (!c) c = o.addComponent(type->create(), type);
        for (auto& [key, value] : entry.items()) {
            if (key == "type") continue;
            ctx_.setField(typeName + "." + key);
            if (key == "enabled") {
                if (!value.is_boolean()) ctx_.fail("\"enabled\" is true or false");
                c->setEnabled(value.get<bool>());
                continue;
            }
            const FieldInfo* field = type->field(key);
            if (!field) ctx_.fail("unknown field");
            field->read(value, *c, ctx_);
        }
        ctx_.setField("");
    }

    ReadContext& ctx_;
};

struct Batch {
    Batch() { Engine::get().beginBatch(); }
    ~Batch() { Engine::get().endBatch(); }
};
}  // namespace

std::vector<GameObject*> SceneLoader::build(const Json& objects, const std::string& file,
                                            GameObject* parent) {
    if (!objects.is_array()) throw LoadError(file + ": \"objects\" is a list");
    Batch batch;
    std::vector<GameObject*> roots;
    ReadContext ctx(file, &roots, false);
    Builder builder(ctx);
    for (auto& json : objects) roots.push_back(builder.object(json, parent, ""));
    ctx.resolveAll();
    return roots;
}

bool SceneLoader::sceneExists(const std::string& name) {
    return Resources::locate("Scenes/" + name, {".json"}).has_value();
}

void SceneLoader::buildScene(Scene&, const std::string& name) {
    std::string file = "Scenes/" + name;
    const Json* json = Resources::loadJson(file);
    if (!json) throw LoadError(file + ": scene not found");
    if (!json->is_object() || !json->contains("objects"))
        throw LoadError(file + ": a scene file holds \"objects\"");
    build((*json)["objects"], file);
}

GameObject* SceneLoader::instantiate(const std::string& templatePath, GameObject* parent) {
    Batch batch;
    return Builder::instantiateTemplate(templatePath, parent, nullptr);
}

GameObject* SceneLoader::instantiate(const std::string& templatePath, Vec2 position, GameObject* parent) {
    Batch batch;
    GameObject* o = Builder::instantiateTemplate(templatePath, parent, nullptr);
    o->transform().setPosition(position);
    return o;
}

void SceneLoader::install() {
    SceneManager::setBuilder([](Scene& scene, const std::string& name) { buildScene(scene, name); });
}
