#pragma once
// A small state machine of animation clips. Each state plays one clip that animates the local
// position, scale and rotation of its object or of descendants (by path), and an alpha heard by
// AlphaTarget components. Triggers (setTrigger) move between states along transitions; a
// transition without a trigger is taken when the current clip has played to its end. Animation
// events call a registered method (f.method in reflect) on the components of the animator's object.
//
// Data:
//   {"type": "Animator", "updateMode": "UnscaledTime",
//    "states": [{"name": "show", "clip": {"length": 0.3, "loop": false,
//                 "tracks": [{"path": "", "property": "scale", "keys": [[0, 0.5], [0.3, 1, 1]]}],
//                 "events": [{"time": 0.3, "function": "onShown"}]}}],
//    "transitions": [{"from": "Any State", "trigger": "hide", "to": "hide"},
//                    {"from": "show", "to": "idle"}]}
// A key is [time, value] (a uniform value for position and scale) or [time, x, y]. The first
// state (or defaultState) is entered on enable. Triggers stay set until a transition uses them.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/FieldTraits.h"

// What an animated alpha reaches: widgets and renderers that fade implement it.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual void setAnimatedAlpha(float alpha) = 0;
};

enum class AnimatedProperty { Position, Scale, Rotation, Alpha };

struct AnimationKey {
    float time = 0;
    Vec2 value;  // rotation and alpha use x
};

struct AnimationTrack {
    std::string path;  // descendant of the animator's object; "" is the object itself
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // by time
};

struct AnimationEvent {
    float time = 0;
    std::string function;
};

struct AnimationClip {
    float length = 0;  // 0: the time of the last key
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    float duration() const;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
};

struct AnimatorTransition {
    static constexpr const char* ANY_STATE = "Any State";
    std::string from = ANY_STATE;
    std::string trigger;  // empty: when the clip of `from` has played to its end
    std::string to;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };
inline const EnumNameList<AnimatorUpdateMode>& enumNames(AnimatorUpdateMode) {
    static const EnumNameList<AnimatorUpdateMode> names{{"Normal", AnimatorUpdateMode::Normal},
                                                        {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
    return names;
}

// Clip data is strict: a misspelt key or a malformed value fails the load.
template <>
struct FieldTraits<AnimatorState> {
    static void read(const Json& v, AnimatorState& out, ReadContext& ctx);
    static Json write(const AnimatorState& v);
    static void copy(const AnimatorState& src, AnimatorState& dst, const CloneMap&) { dst = src; }
};
template <>
struct FieldTraits<AnimatorTransition> {
    static void read(const Json& v, AnimatorTransition& out, ReadContext& ctx);
    static Json write(const AnimatorTransition& v);
    static void copy(const AnimatorTransition& src, AnimatorTransition& dst, const CloneMap&) { dst = src; }
};

class Animator : public Component {
public:
    template <class F>
    static void reflect(F& f) {
        f.field("states", &Animator::states);
        f.field("transitions", &Animator::transitions);
        f.field("defaultState", &Animator::defaultState);
        f.field("updateMode", &Animator::updateMode);
        f.field("speed", &Animator::speed);
    }

    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
    // UnscaledTime runs on real time, so it plays while the time scale is 0 (dialogs).
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    // Starts a state from its beginning at once; false when there is no such state.
    bool play(const std::string& stateName);

    const std::string& currentStateName() const;
    bool isName(const std::string& stateName) const { return currentStateName() == stateName; }
    float currentClipLength() const;
    // Seconds played in the current state over the clip's length (keeps growing past 1).
    float normalizedTime() const;
    // The last alpha the current state animated on the animator's own object (1 before any).
    float alpha() const { return alpha_; }

    void onEnable() override;
    void lateUpdate() override;

private:
    const AnimatorState* current() const;
    void enter(int state);
    const AnimatorTransition* pickTransition() const;
    void evaluate(float time);
    void fireEvents(float from, float to);

    int state_ = -1;
    float time_ = 0;
    bool entered_ = false;
    std::vector<std::string> triggers_;
    float alpha_ = 1;
};
