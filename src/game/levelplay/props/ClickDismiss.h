#pragma once
// The level's tap handler. A tap on a "clickable" prop removes it (or hides it for a while), plays a
// sound, tells the listeners which prop it was and lights the man's fuse. Taps that meet other
// colliders (but a movable prop's) are useless taps; three within two seconds bring up the hint
// banner. A tap on the interface over the level is the interface's alone.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

class DialogController;
class HintHelpter;
class Man;
class SoundManager;
class UselessClickHint;

class ClickDismiss : public Component {
public:
    static constexpr float USELESS_CLICK_WINDOW = 2.f;

    Ref<UselessClickHint> uselessClickHint;
    std::string particles;  // template path of the effect left where a prop was tapped away
    // Called with the tapped prop, already deactivated, before the fuse is lit.
    Signal<GameObject&> onDismiss;
    Ref<HintHelpter> hintHelper;
    int uselessClickCount = 0;

    // Adds a listener that belongs to `owner` to the scene's tap handler: once the owner is
    // destroyed it is no longer called. Nothing when the scene has no tap handler.
    static void subscribeInScene(Component& owner, std::function<void(GameObject&)> listener);

    // Finds the partners a tap talks to: the hint player, the man, the dialogs and the sounds.
    void start() override;
    void update() override;

    template <class F>
    static void reflect(F& f) {
        f.field("uselessClickHint", &ClickDismiss::uselessClickHint)
            .field("particles", &ClickDismiss::particles);
    }

private:
    void onTap(Vec2 screen);
    void onUselessClick();

    Ref<Man> man_;
    Ref<DialogController> dialogs_;
    Ref<SoundManager> sound_;
};
