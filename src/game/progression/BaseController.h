#pragma once
// The base of every screen controller. The first one of the run makes the persistent root; each
// applies the music setting when it is created, unless its scene has no music of its own to ask for.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ProcessValues.h"

class GameObject;

class BaseController : public Component {
public:
    // The template of the persistent root.
    std::string DontDestroy = "Prefabs/PersistentRoot";
    bool enableSound = true;

    // The one persistent root, made by the first controller.
    static inline ProcessValue<Ref<GameObject>> dontDestroyInstance{};

    // The creation step; subclasses that override it run this first.
    void awake() override;

    template <class F>
    static void reflect(F& f) {
        f.field("DontDestroy", &BaseController::DontDestroy)
            .field("enableSound", &BaseController::enableSound);
    }
};
