/*
 * Turns parsed scene and template JSON into live objects, working down the tree: Builder::object
 * makes an object or places a template, and fill lays attributes, components and children on it,
 * going back to object for new children. Each scene or template file is read through a ReadContext
 * of its own, and resolveAll runs once that file's objects exist. Nested builders share a chain of
 * template paths that stops cycles. An engine batch stays open around each build, and a failure
 * destroys what was made before the exception goes on to the caller.
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"

namespace {
// Templates placed inside templates, deepest last: a path met again is a cycle.
using TemplateChain = std::vector<std::string>;
// Past this many templates inside one another the chain is refused even without a cycle: the
// shipped ones go three deep.
constexpr std::size_t MAX_TEMPLATE_DEPTH = 16;

// `from` is the context of the file that places the template, so that fail can report that place;
// it is null when the template is asked for directly.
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
    Builder(ReadContext& ctx, TemplateChain& chain) : ctx_(ctx), chain_(chain) {}

    GameObject* object(const Json& json, GameObject* parent, const std::string& parentPath) {
        if (!json.is_object()) {
            // The context may still hold the path of an object read earlier, so it is set before
            // failing. This object has no name yet, so its parent's path serves.
            ctx_.setObjectPath(parentPath);
            ctx_.fail("an object is a JSON object, got " + JsonText::quote(json));
        }
        std::string name = "GameObject";
        if (auto n = json.find("name"); n != json.end()) {
            ctx_.setObjectPath(parentPath);
            if (!n->is_string()) ctx_.fail("a name is a text, not " + JsonText::quote(*n));
            name = n->get<std::string>();
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        ctx_.setObjectPath(path);

        GameObject* o;
        if (auto t = json.find("template"); t != json.end()) {
            if (!t->is_string()) ctx_.fail("\"template\" is a resource path");
            // The template comes back with its own references resolved, and only then does fill
            // lay this file's values over it. If this call throws there is no object to destroy
            // here, so it can stand outside the try.
            o = instantiateTemplate(t->get<std::string>(), parent, &ctx_, chain_);
            ctx_.setObjectPath(path);
            if (json.contains("name")) o->setName(name);
        } else {
            o = GameObject::create(name, parent);
        }
        // A refused file leaves nothing behind: a half-built tree would run with its references unset.
        try {
            fill(*o, json, path, json.contains("template"));
        } catch (...) {
            GameObject::destroy(o);
            throw;
        }
        return o;
    }

    // The fields, components and children of `json` onto `o`. Over a template's objects a component
    // of a type the object has, and a child of a name it has, are changed in place, not added.
    void fill(GameObject& o, const Json& json, const std::string& path, bool overriding) {
        // Json keeps an object's keys sorted, so attributes are applied in alphabetical order, not
        // as written: "active" first, "tag" last.
        for (auto& [key, value] : json.items()) {
            if (key == "name" || key == "template" || key == "components" || key == "children") continue;
            attribute(o, key, value);
        }
        if (auto c = json.find("components"); c != json.end()) {
            if (!c->is_array()) ctx_.fail("\"components\" is a list");
            for (auto& entry : *c) component(o, entry, overriding);
        }
        // Partners are checked after the whole list, so the order of components in the file does
        // not matter, and those a template brought count too.
        for (auto& c : o.components())
            if (const ComponentType* type = c->type())
                for (auto& [partner, present] : type->partners)
                    if (!present(o)) ctx_.fail(type->name + " needs a " + partner + " on the same object");
        // Children come last because reading them moves the context's object path away from this
        // object.
        if (auto c = json.find("children"); c != json.end()) {
            if (!c->is_array()) ctx_.fail("\"children\" is a list");
            for (auto& child : *c) {
                // Over a template with a child "Door", an entry named "Door" changes that child
                // and one named "Window" adds a new object.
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
        // Null sends the entry on to object, which adds it or, if it is malformed, reports the
        // error. Among children of one name the first is taken.
        if (!json.is_object() || json.contains("template")) return nullptr;
        auto name = json.find("name");
        if (name == json.end() || !name->is_string()) return nullptr;
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (o.child(i)->name() == name->get<std::string>()) return o.child(i);
        return nullptr;
    }

    static GameObject* instantiateTemplate(const std::string& templatePath, GameObject* parent,
                                           const ReadContext* from, TemplateChain& chain) {
        // The chain holds the templates open now, so one template may be placed twice side by
        // side. With A and B open, placing A again fails with "template cycle: A -> B -> A"; with
        // 16 open, any further one is refused.
        if (std::find(chain.begin(), chain.end(), templatePath) != chain.end() ||
            chain.size() >= MAX_TEMPLATE_DEPTH) {
            std::string cycle;
            for (auto& t : chain) cycle += t + " -> ";
            std::string message = (chain.size() >= MAX_TEMPLATE_DEPTH
                                       ? "templates nested deeper than " + std::to_string(MAX_TEMPLATE_DEPTH)
                                       : std::string("template cycle")) +
                                  ": " + cycle + templatePath;
            if (from) from->fail(message);
            throw LoadError(message);
        }
        // The reference points into the resource cache and survives the loading of nested
        // templates, but the cache must not be cleared during a build.
        const Json& json = requireTemplate(templatePath, from);
        chain.push_back(templatePath);
        std::vector<GameObject*> roots;
        ReadContext ctx(templatePath, &roots, true);
        Builder builder(ctx, chain);
        // The root is reachable for references before its children are read.
        GameObject* root = builder.object(json, parent, "");
        roots.push_back(root);
        try {
            ctx.resolveAll();
        } catch (...) {
            // Needed just for a failed resolve: when object throws, it has already destroyed what
            // it made.
            GameObject::destroy(root);
            throw;
        }
        // An exception skips this, which makes no difference: it ends the whole load, and the
        // chain with it.
        chain.pop_back();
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
            o.transform().setLocalRotation(readNumber<float>(v, ctx_));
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
        // The code relies on fail not returning: `type` is used below without another null test,
        // as is `field`.
        if (!type) ctx_.fail("unknown component type \"" + typeName + "\"");
        Component* c = nullptr;
        // Over a template, two entries of one type both land on the same component; in a new
        // object each entry adds its own.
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
    TemplateChain& chain_;
};

// Closes the batch on every way out of a scope, so a load that throws does not leave it open.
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
    TemplateChain chain;
    Builder builder(ctx, chain);
    try {
        for (auto& json : objects) roots.push_back(builder.object(json, parent, ""));
        ctx.resolveAll();
    } catch (...) {
        // These are the roots finished before the failure; the one that failed was destroyed in
        // object and is not in the list.
        for (GameObject* root : roots) GameObject::destroy(root);
        throw;
    }
    return roots;
}

// Looks for the file without reading it, so true does not promise that the scene loads.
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
    TemplateChain chain;
    return Builder::instantiateTemplate(templatePath, parent, nullptr, chain);
}

GameObject* SceneLoader::instantiate(const std::string& templatePath, Vec2 position, GameObject* parent) {
    Batch batch;
    TemplateChain chain;
    GameObject* o = Builder::instantiateTemplate(templatePath, parent, nullptr, chain);
    // Set while the batch is still open, replacing the position the template gave its root.
    o->transform().setPosition(position);
    return o;
}

void SceneLoader::install() {
    SceneManager::setBuilder([](Scene& scene, const std::string& name) { buildScene(scene, name); });
}
