#pragma once
// The level's hint player. When the level is created it indexes the props by a fixed walk of the
// "sprites" tree (recordings name props by that index: the tapped props, then the props dragged
// along a track, so that a level's sliders move no tapped prop's index) and reads and checks the
// level's recording.
// A level restarted for a hint plays the recording back: at each recorded moment the clock stops,
// the hand points at the prop the step expects, and only that prop may be tapped. At a drag step the
// hand presses on the prop and moves along its track to where the drag must leave it, again and
// again; only that prop may be pressed, and only a drag that ends there takes the step.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/hints/HintBean.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/ProcessValues.h"

class HintHelpter : public Component {
public:
    static constexpr int UNDEFINEOBJ = -1;
    // The hand's drag, on real time (the clock stands still): it presses, moves to the target,
    // rests there and comes back.
    static constexpr float HAND_PRESS_SECONDS = 0.3f;
    static constexpr float HAND_MOVE_SECONDS = 0.8f;
    static constexpr float HAND_REST_SECONDS = 0.3f;
    static constexpr float HAND_RETURN_SECONDS = 0.5f;
    static constexpr float HAND_PRESSED_SCALE = 0.85f;

    // A drag step that waits: where the prop must be left, how near is near enough (half the
    // prop's size along its track), and the hand's way from the press to the release (world).
    struct DragStep {
        Vec2 target;
        float tolerance = 0;
        Vec2 press;
        Vec2 release;
    };

    Ref<GameObject> hintHand;
    Ref<GameObject> hintMask;
    // The tapped props ("clickable"), then the movable ones ("clickable_movable").
    std::vector<Ref<GameObject>> clickableObjs;
    std::vector<Ref<GameObject>> genBalloonObjs;
    std::vector<Ref<GameObject>> genedBalloonObjs;
    // The taps recorded so far in recording mode.
    HintBeanList hintList;
    // A hint was asked for: the next level scene plays the recording back.
    static inline ProcessValue<bool> reloadFromHintClick{false};
    bool isInHint = false;
    std::vector<Ref<GameObject>> hintObj;
    int hintIndex = 0;
    // Recording mode, switched on by the test mode; not stored.
    static inline ProcessValue<bool> openEdit{false};

    void awake() override;
    void start() override;
    // Moves the hand along a waiting drag.
    void update() override;

    // The level's recording, read and checked when the level was created; none when there is no
    // recording or it cannot be played back here (the fault was logged then).
    const std::optional<HintBeanList>& recording() const { return recording_; }
    // How many of clickableObjs, the last ones, are movable props.
    std::size_t movableCount() const { return movableCount_; }
    // Reads and checks the recording at resource `path` (the level's, when the level is created):
    // a fault is logged once, naming the file, and leaves the level without a recording.
    void readRecording(const std::string& path);
    // Asks for a hint: the level restarts in playback.
    void onHint();
    // Plays the recording back in this level: the mask goes up and the steps are timed.
    void showHint();
    // Ends a playback early (the level was skipped): no further step stops the clock.
    void stopHint();
    // Whether the tapped prop is the one the waiting tap step expects; accepting it resumes the
    // clock, unless the next step is due at the same moment.
    bool check(GameObject* clicked);
    // Whether a press on `prop` may take it: the waiting step expects it.
    bool expects(const GameObject* prop) const;
    // A movable prop the waiting step expects was let go, `moved` when it was dragged rather than
    // tapped: whether that takes the step (a drag step: a drag that ends within its tolerance of
    // the target; a tap step: a tap). Taking it goes on as check does.
    bool checkRelease(GameObject& prop, bool moved);
    // The drag the waiting step asks for; none at a tap step or between steps.
    const std::optional<DragStep>& waitingDrag() const { return drag_; }
    // Recording mode: notes a tap on `clicked`, the prop the tap handler is about to act on, as a
    // step and as the log line "vyt:hint:<index>:<time>"; a drag (its distance along the track)
    // as "vyt:hint:<index>:<time>:drag:<distance>". Taps behind a dialog or on the interface are
    // not the level's.
    void record(GameObject& clicked, std::optional<float> drag = std::nullopt);
    // The recorder's lookups: the prop's place in clickableObjs, the balloon's generator in
    // genedBalloonObjs; -1 (with an error line) when it has none.
    int findObjIndex(const GameObject& object) const;
    int findBalloonIndex(const GameObject& object) const;
    // A generator made its balloon: a step that names the generator now expects the balloon.
    void onGenBalloon(GameObject& generator, GameObject& balloon);

    // The walks below `parent`, pre-order, skipping "Man" and "Water" subtrees.
    static std::vector<Ref<GameObject>> getClickableObjects(GameObject& parent);
    static std::vector<Ref<GameObject>> getBalloonGenObjects(GameObject& parent);
    // The props a player drags (tag "clickable_movable"), by the same walk.
    static std::vector<Ref<GameObject>> getMovableObjects(GameObject& parent);
    // Where a tap on a prop lands, and where the hand points: the centre of its solid shape, else
    // its position (world).
    static Vec2 tapPoint(GameObject& prop);

    template <class F>
    static void reflect(F& f) {
        f.field("hintHand", &HintHelpter::hintHand).field("hintMask", &HintHelpter::hintMask);
    }

private:
    void onStepDue();
    // The step at hintIndex is due: stop the clock and point at its target. A balloon step whose
    // balloon is not there yet points at the generator and leaves the clock running, since only
    // the running level can make the balloon.
    void showStep();
    bool stepWaiting() const;
    // The waiting step was taken: on to the next one due, else the clock runs again.
    void pass();
    // Half of `prop`'s size along its track.
    static float halfLengthAlongTrack(GameObject& prop);

    std::optional<HintBeanList> recording_;
    std::size_t movableCount_ = 0;
    int dueSteps_ = 0;  // steps whose moment has come
    std::optional<DragStep> drag_;
    double handStart_ = 0;  // real time at which the hand began the waiting drag
};
