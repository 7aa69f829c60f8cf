/*
 * Plays keyframe clips on an object and its children, driven by a small state machine read from
 * JSON. The readers check the data strictly and sort the keys, which sampling and clip durations
 * depend on. Each lateUpdate takes at most one transition, advances the clip time, writes the
 * sampled values to the targets and then calls the events passed on the way. State changes go
 * through enter, which restarts the time and shows the first pose at once. The time is never
 * wrapped, so looping is worked out wherever the time is used.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

REGISTER_COMPONENT(Animator);

namespace {
// Unknown fields are errors, so a misspelt optional field cannot silently leave its default in
// place.
void checkKeys(const Json& j, std::initializer_list<const char*> allowed, const char* what,
               ReadContext& ctx) {
    if (!j.is_object()) ctx.fail(std::string(what) + " is not an object: " + JsonText::quote(j));
    for (auto& item : j.items()) {
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
            ctx.fail(std::string("unknown ") + what + " field \"" + key + "\"");
    }
}

// Used for both reading and writing, so a name added here works in both directions.
const EnumNameList<AnimatedProperty>& propertyNames() {
    static const EnumNameList<AnimatedProperty> names{{"position", AnimatedProperty::Position},
                                                      {"scale", AnimatedProperty::Scale},
                                                      {"rotation", AnimatedProperty::Rotation},
                                                      {"alpha", AnimatedProperty::Alpha}};
    return names;
}

// A key that must be there.
const Json& required(const Json& j, const char* key, ReadContext& ctx) {
    auto it = j.find(key);
    // ctx.fail must not return: the line below dereferences the iterator without another check.
    if (it == j.end()) ctx.fail(std::string("\"") + key + "\" is missing");
    return *it;
}

AnimationTrack readTrack(const Json& j, ReadContext& ctx) {
    checkKeys(j, {"path", "property", "keys"}, "track", ctx);
    AnimationTrack t;
    readMember(j, "path", t.path, ctx);
    std::string property;
    FieldTraits<std::string>::read(required(j, "property", ctx), property, ctx);
    auto& names = propertyNames();
    auto it = std::find_if(names.begin(), names.end(), [&](auto& n) { return property == n.first; });
    if (it == names.end()) ctx.fail("unknown animated property \"" + property + "\"");
    t.property = it->second;
    const Json& keys = required(j, "keys", ctx);
    if (!keys.is_array()) ctx.fail("\"keys\" is a list, not " + JsonText::quote(keys));
    for (auto& k : keys) {
        if (!k.is_array() || k.size() < 2 || k.size() > 3)
            ctx.fail("a key is [time, value] or [time, x, y], not " + JsonText::quote(k));
        // A single value fills both components: [0.5, 2] gives (2, 2), a uniform scale, while
        // [0.5, 2, 3] gives (2, 3). Rotation and alpha use x only.
        const float v = readNumber<float>(k[1], ctx);
        t.keys.push_back(
            {readNumber<float>(k[0], ctx), {v, k.size() == 3 ? readNumber<float>(k[2], ctx) : v}});
    }
    // sample and duration need the keys in time order. The sort is stable so that two keys at one
    // time keep their order and make a jump: with values 5 then 9 at time 1, the track reaches 5
    // at 1 and continues from 9 just after.
    std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return t;
}

AnimationClip readClip(const Json& j, ReadContext& ctx) {
    checkKeys(j, {"length", "loop", "tracks", "events"}, "clip", ctx);
    AnimationClip c;
    readMember(j, "length", c.length, ctx);
    readMember(j, "loop", c.loop, ctx);
    if (auto tracks = j.find("tracks"); tracks != j.end()) {
        if (!tracks->is_array()) ctx.fail("\"tracks\" is a list, not " + JsonText::quote(*tracks));
        for (auto& t : *tracks) c.tracks.push_back(readTrack(t, ctx));
    }
    if (auto events = j.find("events"); events != j.end()) {
        if (!events->is_array()) ctx.fail("\"events\" is a list, not " + JsonText::quote(*events));
        // Events keep the order of the JSON, unlike keys. Those due in the same pass of a clip are
        // called in that order.
        for (auto& e : *events) {
            checkKeys(e, {"time", "function"}, "event", ctx);
            AnimationEvent event;
            event.time = readNumber<float>(required(e, "time", ctx), ctx);
            FieldTraits<std::string>::read(required(e, "function", ctx), event.function, ctx);
            c.events.push_back(std::move(event));
        }
    }
    return c;
}

Json writeClip(const AnimationClip& c) {
    Json tracks = Json::array(), events = Json::array();
    for (auto& t : c.tracks) {
        Json keys = Json::array();
        // Both components are always written, so a key read as [time, value] comes back as [time,
        // value, value], which reads to the same key.
        for (auto& k : t.keys) keys.push_back({k.time, k.value.x, k.value.y});
        const char* property = "position";
        for (auto& [name, value] : propertyNames())
            if (value == t.property) property = name;
        tracks.push_back({{"path", t.path}, {"property", property}, {"keys", keys}});
    }
    for (auto& e : c.events) events.push_back({{"time", e.time}, {"function", e.function}});
    return {{"length", c.length}, {"loop", c.loop}, {"tracks", tracks}, {"events", events}};
}

// Needs at least one key, in time order. Times outside the keys get the first or last value.
// Between keys the value is linear: from (0, 0) at time 0 to (10, 4) at time 2, time 0.5 is a
// quarter of the way and gives (2.5, 1).
Vec2 sample(const std::vector<AnimationKey>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (time <= keys[i].time) {
            const AnimationKey& a = keys[i - 1];
            const AnimationKey& b = keys[i];
            float span = b.time - a.time;
            return span > 0 ? Vec2::lerp(a.value, b.value, (time - a.time) / span) : b.value;
        }
    return keys.back().value;
}
}  // namespace

void FieldTraits<AnimatorState>::read(const Json& j, AnimatorState& s, ReadContext& ctx) {
    checkKeys(j, {"name", "clip", "speed"}, "state", ctx);
    // Starting from a fresh state keeps fields absent from the JSON from retaining earlier values.
    s = AnimatorState{};
    FieldTraits<std::string>::read(required(j, "name", ctx), s.name, ctx);
    if (auto clip = j.find("clip"); clip != j.end()) s.clip = readClip(*clip, ctx);
    readMember(j, "speed", s.speed, ctx);
}

Json FieldTraits<AnimatorState>::write(const AnimatorState& s) {
    return {{"name", s.name}, {"clip", writeClip(s.clip)}, {"speed", s.speed}};
}

void FieldTraits<AnimatorTransition>::read(const Json& j, AnimatorTransition& t, ReadContext& ctx) {
    checkKeys(j, {"from", "trigger", "to"}, "transition", ctx);
    t = AnimatorTransition{};
    readMember(j, "from", t.from, ctx);
    readMember(j, "trigger", t.trigger, ctx);
    FieldTraits<std::string>::read(required(j, "to", ctx), t.to, ctx);
}

Json FieldTraits<AnimatorTransition>::write(const AnimatorTransition& t) {
    return {{"from", t.from}, {"trigger", t.trigger}, {"to", t.to}};
}

// A positive length wins even if keys or events lie beyond it. Otherwise the latest key or event
// decides: a last key at 1.5 and an event at 2 give 2. A clip with neither lasts 0.
float AnimationClip::duration() const {
    if (length > 0) return length;
    float last = 0;
    for (auto& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    for (auto& e : events) last = std::max(last, e.time);
    return last;
}

// A trigger is either set or not: setting it twice before it is used still causes one transition.
void Animator::setTrigger(const std::string& name) {
    if (!isTriggerSet(name)) triggers_.push_back(name);
}

void Animator::resetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::isTriggerSet(const std::string& name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

// The first state with the name is taken, and playing the current state restarts it. An unknown
// name returns false and changes nothing.
bool Animator::play(const std::string& stateName) {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) {
            enter(static_cast<int>(i));
            return true;
        }
    return false;
}

// The range check covers a negative index and a states list that has become shorter. The pointer
// goes into that list, so it does not survive a change to it.
const AnimatorState* Animator::current() const {
    return state_ >= 0 && state_ < static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(state_)]
                                                                   : nullptr;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current() ? current()->name : none;
}

float Animator::currentClipLength() const { return current() ? current()->clip.duration() : 0.f; }

// Goes past 1 for a clip that has looped: time 5 in a clip of length 2 gives 2.5. A clip of zero
// length counts as ended at once.
float Animator::normalizedTime() const {
    float length = currentClipLength();
    return length > 0 ? time_ / length : 1.f;
}

// Triggers set before the object was enabled are forgotten. An empty or unknown default state
// falls back to the first in the list.
void Animator::onEnable() {
    triggers_.clear();
    if (!defaultState.empty() && play(defaultState)) return;
    if (!states.empty()) enter(0);
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    entered_ = true;
    evaluate(0);
}

// List order is priority. A transition without a trigger waits for the clip to end and must name
// the current state itself; the ANY_STATE wildcard is not enough there, or it would pull every
// state away at its end. A looping clip counts as ended after its first pass.
const AnimatorTransition* Animator::pickTransition() const {
    const std::string& now = currentStateName();
    bool ended = normalizedTime() >= 1;
    for (auto& t : transitions) {
        if (t.from != AnimatorTransition::ANY_STATE && t.from != now) continue;
        if (t.trigger.empty() ? ended && t.from == now : isTriggerSet(t.trigger)) return &t;
    }
    return nullptr;
}

void Animator::lateUpdate() {
    // Judged on the time reached in the previous update, so a clip shows its last pose before a
    // transition at its end is taken.
    if (const AnimatorTransition* t = pickTransition()) {
        std::string trigger = t->trigger;
        if (!play(t->to)) Log::error("Animator on " + gameObject().path() + ": no state \"" + t->to + "\"");
        // Used up even if the target state does not exist, so the error is not logged again every
        // frame. Other set triggers stay for later updates.
        if (!trigger.empty()) resetTrigger(trigger);
    }
    const AnimatorState* s = current();
    if (!s) return;
    float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    float from = time_;
    // fireEvents leaves out the lower end of its range so that no event fires in two updates
    // running. Starting from 0 would therefore miss an event at time 0, hence the -1 in a state's
    // first update.
    bool first = entered_;
    entered_ = false;
    time_ += dt * speed * s->speed;
    evaluate(time_);
    // Events at the clip's start fire in the first update of the state.
    fireEvents(first ? -1.f : from, time_);
}

void Animator::evaluate(float time) {
    const AnimatorState* s = current();
    if (!s) return;
    float length = s->clip.duration();
    // In a clip of length 2, time 5 samples at 1 if it loops and holds at 2 if it does not. At
    // exactly 2 a looping clip is already back at 0.
    float t = s->clip.loop && length > 0 ? std::fmod(time, length) : std::min(time, length);
    for (auto& track : s->clip.tracks) {
        if (track.keys.empty()) continue;
        // An empty path means the animator's own object. A track whose child is not found is
        // skipped without a message, and is looked up again next time.
        GameObject* target = track.path.empty() ? &gameObject() : gameObject().findChild(track.path);
        if (!target) continue;
        Vec2 v = sample(track.keys, t);
        Transform& tr = target->transform();
        switch (track.property) {
            case AnimatedProperty::Position:
                tr.setLocalPosition(v);
                break;
            case AnimatedProperty::Scale:
                tr.setLocalScale(v);
                break;
            case AnimatedProperty::Rotation:
                tr.setLocalRotation(v.x);
                break;
            case AnimatedProperty::Alpha:
                // Only the own object's alpha is remembered here; a child's goes just to the
                // components on that child.
                if (target == &gameObject()) alpha_ = v.x;
                for (auto& c : target->components())
                    if (auto* a = dynamic_cast<AlphaTarget*>(c.get()); a && !c->isDestroying())
                        a->setAnimatedAlpha(v.x);
                break;
        }
    }
}

void Animator::fireEvents(float from, float to) {
    const AnimatorState* s = current();
    if (!s || s->clip.events.empty()) return;
    int state = state_;
    float length = s->clip.duration();
    // Times the events cross in (from, to], clip by clip for a looping one.
    std::vector<std::string> due;
    if (s->clip.loop && length > 0) {
        // Starts with the pass that contains from and goes through each one begun by to, so a long
        // frame skips nothing. With length 2, an event at 0.5 and a range from 1.8 to 4.6, the
        // passes start at 0, 2 and 4; 2.5 and 4.5 lie in the range, so the event is called twice.
        for (float cycle = std::floor(std::max(from, 0.f) / length) * length; cycle <= to; cycle += length)
            for (auto& e : s->clip.events) {
                float at = cycle + e.time;
                if (at > from && at <= to) due.push_back(e.function);
            }
    } else {
        for (auto& e : s->clip.events)
            if (e.time > from && e.time <= to) due.push_back(e.function);
    }
    // Handlers may add or destroy components, so the list is taken beforehand as references that
    // are checked before each call. The due names are copies for the same reason: a handler may
    // change the states they came from.
    std::vector<Ref<Component>> receivers;
    for (auto& c : gameObject().components()) receivers.emplace_back(c.get());
    for (auto& name : due) {
        bool heard = false;
        for (auto& ref : receivers) {
            Component* c = ref.get();
            // Every component that has the function is called, not just the first.
            if (c && !c->isDestroying() && c->type() && c->type()->call(*c, name)) heard = true;
        }
        if (!heard) Log::error("animation event \"" + name + "\" has no receiver on " + gameObject().path());
        // An event that changed the state ends this clip's events.
        if (state_ != state) return;
    }
}
