/*
 * Places world effects over interface widgets and finds the draw order of the canvas around an
 * object.
 */
#include "game/ui/WidgetEffect.h"

#include "platform/core/GameObject.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"

GameObject* WidgetEffect::spawnAt(const std::string& effect, const GameObject& anchor) {
    Camera* camera = Camera::main();
    // A camera is required even for a plain anchor, whose position does not pass through it.
    if (effect.empty() || !camera) return nullptr;
    // A widget's screen point, through the camera, is where the world effect goes.
    Vec2 position = anchor.transform().position();
    if (auto* rect = anchor.getComponent<RectTransform>())
        position = camera->screenToWorldPoint(rect->localToScreenPoint(rect->rect().center()));
    return SceneLoader::instantiate(effect, position);
}

int WidgetEffect::canvasLayerAbove(const GameObject& object) {
    // The nearest canvas decides, even if one further out has a higher order; a canvas on the
    // object itself is not considered.
    for (GameObject* o = object.parent(); o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>()) return canvas->sortingOrder;
    return 0;
}
