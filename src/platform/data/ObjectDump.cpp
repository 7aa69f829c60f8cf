/*
 * Writes objects out as flat JSON records through the same registered fields that loading and
 * cloning use. An object lists its children by name alone, since dumpScene gives each of them a
 * record of its own.
 */
#include "platform/data/ObjectDump.h"

#include "platform/data/TypeRegistry.h"

Json dumpObject(const GameObject& object) {
    const Transform& t = object.transform();
    // "position" here is not the key of that name in scene files: the loader sets the local
    // position from it, which is "localPosition" in this record.
    Json out{{"name", object.name()},
             {"path", object.path()},
             {"tag", object.tag()},
             {"activeSelf", object.activeSelf()},
             {"active", object.activeInHierarchy()},
             {"position", FieldTraits<Vec2>::write(t.position())},
             {"localPosition", FieldTraits<Vec2>::write(t.localPosition())},
             {"rotation", t.rotation()},
             {"scale", FieldTraits<Vec2>::write(t.localScale())}};
    // Made an array at once, because a default Json would be written as null for an object without
    // components.
    Json components = Json::array();
    for (auto& c : object.components()) {
        Json entry{{"type", c->type() ? c->type()->name : "?"}, {"enabled", c->enabled()}};
        if (c->type())
            for (auto& f : c->type()->fields) entry[f->name()] = f->write(*c);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (std::size_t i = 0; i < object.childCount(); ++i) children.push_back(object.child(i)->name());
    out["children"] = std::move(children);
    return out;
}

Json dumpScene(Scene& scene) {
    Json out = Json::array();
    scene.visit([&](GameObject& o) { out.push_back(dumpObject(o)); });
    return out;
}
