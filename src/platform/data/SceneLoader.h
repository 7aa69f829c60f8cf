#pragma once
// Builds objects from scene and template files.
//
// A scene file is {"objects": [ object, ... ]}; a template file is one object. An object is
//   {"name", "tag", "active", "position": [x, y(, z)], "rotation": degrees, "scale": [x, y(, z)],
//    "components": [{"type": "Name", "enabled": bool, <field>: value, ...}], "children": [...]}
// or a template instance {"template": "Prefabs/Man", <root attributes to override>,
//    "components": [<fields for the root's component of that type, or a component to add>],
//    "children": [<objects added under the root>]}.
// Object references are paths from the root of the file they are written in (in a template file,
// from below its root; "" is no object).
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/data/FieldTraits.h"

class SceneLoader {
public:
    // Fills `scene` with the objects of the scene resource "Scenes/<name>".
    static void buildScene(Scene& scene, const std::string& name);
    // Whether a scene by that name ships.
    static bool sceneExists(const std::string& name);
    // Makes an instance of a template resource under `parent` (null: the active scene's root).
    static GameObject* instantiate(const std::string& templatePath, GameObject* parent = nullptr);
    static GameObject* instantiate(const std::string& templatePath, Vec2 position,
                                   GameObject* parent = nullptr);
    // Builds a list of objects written in `file` (tests and tools).
    static std::vector<GameObject*> build(const Json& objects, const std::string& file,
                                          GameObject* parent = nullptr);
    // Installs buildScene as the scene manager's builder.
    static void install();
};
