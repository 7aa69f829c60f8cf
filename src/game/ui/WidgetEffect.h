#pragma once
// Effects that the interface shows in the world: a copy of a template placed where a widget sits on
// screen, and the draw order of the canvas a widget is drawn in, which such an effect rises above.
#include <string>

class GameObject;

class WidgetEffect {
public:
    // A copy of `effect` at the centre of `anchor` as the main camera sees it (a plain object's own
    // position if it is not a widget); null without a template, a camera or a copy.
    static GameObject* spawnAt(const std::string& effect, const GameObject& anchor);
    // The sorting order of the nearest canvas above `object` (its parent first); 0 without one.
    static int canvasLayerAbove(const GameObject& object);
};
