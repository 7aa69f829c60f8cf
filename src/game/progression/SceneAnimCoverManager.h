#pragma once
// Hides every scene change after the opening one behind an animated cover, one change at a time.
// loadScene closes the cover ("start"); the closing clip's last event calls onFadeOutEnd, which
// loads the scene with the time scale back at 1; the scene's loaded notification opens the cover
// again ("end"). Requests made while a change runs are dropped: the first one wins.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/render/Animator.h"

class SceneAnimCoverManager : public Component {
public:
    // The live manager (on the persistent root), or null.
    static SceneAnimCoverManager* Instance();

    // Run just before each covered load, while the old scene still exists.
    Signal<> actionBeforeLoadScene;
    Ref<Animator> coverAnim;
    std::string sceneName;
    bool isAnimating = false;

    // The animator state in which the cover rests open, out of the way.
    static constexpr const char* OPEN_STATE = "open";

    void loadScene(const std::string& sceneName);
    // A change is under way or the cover is still closing or opening: taps meet the cover.
    bool isCovering() const;
    // Every change of scene after the opening one goes behind the live cover; without one (a level
    // run on its own) the scene is loaded directly.
    static void loadCovered(const std::string& sceneName);
    // Animation events of the cover.
    void onFadeOutEnd();
    void fadeIn();

    void awake() override;

    template <class F>
    static void reflect(F& f) {
        f.field("coverAnim", &SceneAnimCoverManager::coverAnim)
            .method("onFadeOutEnd", &SceneAnimCoverManager::onFadeOutEnd)
            .method("fadeIn", &SceneAnimCoverManager::fadeIn);
    }

private:
    void onSceneLoaded(const std::string& name);
    void load(bool runBeforeLoad);
};
