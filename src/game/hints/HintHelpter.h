#pragma once
// The level's hint player. When the level is created it indexes the props by a fixed walk of the
// "sprites" tree (recordings name props by that index); in hint mode only the prop of the step
// that is waiting may be tapped.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/ProcessValues.h"

class HintHelpter : public Component {
public:
    static constexpr int UNDEFINEOBJ = -1;

    Ref<GameObject> hintHand;
    Ref<GameObject> hintMask;
    std::vector<Ref<GameObject>> clickableObjs;
    std::vector<Ref<GameObject>> genBalloonObjs;
    std::vector<Ref<GameObject>> genedBalloonObjs;
    // A hint was asked for: the next level scene plays the recording back.
    static inline ProcessValue<bool> reloadFromHintClick{false};
    bool isInHint = false;
    std::vector<Ref<GameObject>> hintObj;
    int hintIndex = 0;
    // Recording mode, switched on by the test mode; not stored.
    static inline ProcessValue<bool> openEdit{false};

    void awake() override;

    // Asks for a hint: the level restarts in playback.
    void onHint();
    // Whether the tapped prop is the one the waiting step expects; accepting it resumes the clock.
    bool check(GameObject* clicked);
    // A generator made its balloon: a waiting step now points at the balloon.
    void onGenBalloon(GameObject& generator, GameObject& balloon);

    // The walks below `parent`, pre-order, skipping "Man" and "Water" subtrees.
    static std::vector<Ref<GameObject>> getClickableObjects(GameObject& parent);
    static std::vector<Ref<GameObject>> getBalloonGenObjects(GameObject& parent);
    // The props a player drags (tag "clickable_movable"), by the same walk.
    static std::vector<Ref<GameObject>> getMovableObjects(GameObject& parent);

    template <class F>
    static void reflect(F& f) {
        f.field("hintHand", &HintHelpter::hintHand).field("hintMask", &HintHelpter::hintMask);
    }
};
