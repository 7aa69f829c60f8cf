#pragma once
// Scene loading by name. A load is performed at the end of the frame in which it was asked for;
// objects marked to survive loads stay; listeners hear the loaded scene's name.
#include <functional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Signal.h"

class SceneManager {
public:
    // Asks for `name` to replace the active scene at the end of this frame. The last request of a
    // frame wins.
    static void loadScene(std::string name);
    static bool isLoadPending();
    static const std::string& activeSceneName();
    static Scene& activeScene();
    // The objects that survive scene loads.
    static Scene& persistentScene();
    static void dontDestroyOnLoad(GameObject* object);

    // Raised after a scene has been loaded and its objects have awoken.
    static Signal<const std::string&>& sceneLoaded();
    // Raised before the active scene's objects are destroyed for a load.
    static Signal<const std::string&>& sceneUnloading();

    // Fills a fresh scene with the objects of the scene called `name` (set by the data loader).
    using Builder = std::function<void(Scene& scene, const std::string& name)>;
    static void setBuilder(Builder builder);

    // Performs a pending load now (the engine calls this at the end of a frame).
    static void performPendingLoad();
};
