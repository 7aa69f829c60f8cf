/*
 * Animates values by calling a read closure once and a write closure on each step. The Tweens
 * factories fill in a Tween, and add puts it in the list and returns a weak TweenRef for further
 * settings. Each afterUpdate calls step, which waits out the delay, runs begin once, writes
 * through apply and ends in complete. Stopping or deleting only sets `done`; the list shrinks at
 * the end of afterUpdate, so callbacks can stop or start tweens while it is being walked.
 */
#include "platform/time/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

// Every kind of tween moves a Vec2 (scalars use x); `read` and `write` connect it to its target.
class Tween {
public:
    // Both clocks are sampled because setClock comes after construction, and step then picks the
    // start that matches. A negative duration becomes 0, which finishes on the first step after
    // the delay.
    Tween(GameObject& object, float seconds)
        : target(&object),
          targetObject(&object),
          duration(std::max(seconds, 0.f)),
          startedScaled(Time::now(Clock::Scaled)),
          startedReal(Time::now(Clock::Real)) {}

    bool live() const { return !done && target; }
    void step();
    // Jumps to the end and completes.
    void finish();

    Ref<GameObject> target;
    // Compared by address to find an object's tweens and not followed; `target` is what tells
    // whether the object still exists.
    const GameObject* targetObject;
    float duration;
    float delay = 0;
    Ease ease = DEFAULT_EASE;
    Clock clock = Clock::Real;
    double startedScaled;
    double startedReal;

    Vec2 from;
    Vec2 to;   // where progress 1 leads; differs from `end` for turns past the 180 line
    Vec2 end;  // the exact final value
    bool turn = false;
    std::function<Vec2()> read;  // the start value, read when the tween starts; empty: `from` is given
    std::function<void(Vec2)> write;
    std::function<void(float)> updated;
    std::function<void()> completed;
    bool begun = false;
    bool done = false;

private:
    void begin();
    // Sets the value at eased progress t, then tells onUpdate; false if a callback ended the tween.
    bool apply(float t);
    void complete();
};

// Runs once, after the delay, so `from` reflects the object at that moment. For a turn from 350 to
// 10 degrees the shortest delta is 20, so `to.x` is 370 and the value climbs past 360 rather than
// swinging back through 180; the last step then writes 10 from `end`.
void Tween::begin() {
    begun = true;
    if (read) from = read();
    to = end;
    if (turn) to.x = from.x + mathf::deltaAngle(from.x, end.x);
}

bool Tween::apply(float t) {
    write(t >= 1 ? end : Vec2::lerp(from, to, t));
    // The write goes to a caller's setter, which may stop this tween; onUpdate must not run after
    // that. The false result also keeps step and finish from completing it.
    if (done) return false;
    if (updated) updated(t);
    return !done;
}

void Tween::complete() {
    // Set before the callback, so that isActive is already false inside it and stopping the tween
    // again does nothing.
    done = true;
    auto fn = std::move(completed);
    if (fn) fn();
}

// Time is measured from creation, delay included. With a delay of 0.5, a duration of 2 and 1
// second elapsed, `running` is 0.5 and the ease receives 0.25.
void Tween::step() {
    const double elapsed = Time::now(clock) - (clock == Clock::Scaled ? startedScaled : startedReal);
    if (!Time::reached(elapsed, delay)) return;
    if (!begun) begin();
    const double running = elapsed - delay;
    // The zero check comes first and makes this the last step, so the division below is not
    // reached with a duration of 0.
    const bool last = duration <= 0 || Time::reached(running, duration);
    if (apply(last ? 1.f : applyEase(ease, static_cast<float>(running / duration))) && last) complete();
}

// Skips whatever is left of the delay. A tween that has not begun still goes through begin, so its
// start value is read before the end is written.
void Tween::finish() {
    if (!begun) begin();
    if (apply(1.f)) complete();
}

TweenRef& TweenRef::setEase(Ease ease) {
    if (auto t = tween_.lock()) t->ease = ease;
    return *this;
}

TweenRef& TweenRef::setClock(Clock clock) {
    if (auto t = tween_.lock()) t->clock = clock;
    return *this;
}

// Counted from the tween's creation, not from this call, because step compares it with the time
// since the recorded start.
TweenRef& TweenRef::setDelay(float seconds) {
    if (auto t = tween_.lock()) t->delay = std::max(seconds, 0.f);
    return *this;
}

TweenRef& TweenRef::onUpdate(std::function<void(float)> fn) {
    if (auto t = tween_.lock()) t->updated = std::move(fn);
    return *this;
}

TweenRef& TweenRef::onComplete(std::function<void()> fn) {
    if (auto t = tween_.lock()) t->completed = std::move(fn);
    return *this;
}

// Without `complete` the value stays where the last step left it and neither callback runs. The
// locked pointer keeps the tween alive while finish calls out.
void TweenRef::stop(bool complete) {
    auto t = tween_.lock();
    if (!t || !t->live()) return;
    if (complete)
        t->finish();
    else
        t->done = true;
}

bool TweenRef::isActive() const {
    auto t = tween_.lock();
    return t && t->live();
}

Tweens& Tweens::instance() { return Engine::get().system<Tweens>(); }

TweenRef Tweens::add(std::shared_ptr<Tween> tween) {
    // The handle is taken before the move below empties `tween`. It is weak, so the list alone
    // keeps the tween alive between frames.
    TweenRef ref(tween);
    instance().tweens_.push_back(std::move(tween));
    return ref;
}

TweenRef Tweens::value(GameObject& target, float from, float to, float duration,
                       std::function<void(float)> setter) {
    auto t = std::make_shared<Tween>(target, duration);
    // With `read` left empty, begin keeps this start value.
    t->from = {from, 0};
    t->end = {to, 0};
    t->write = [setter = std::move(setter)](Vec2 v) { setter(v.x); };
    return add(std::move(t));
}

TweenRef Tweens::value(GameObject& target, std::function<float()> getter, std::function<void(float)> setter,
                       float to, float duration) {
    auto t = std::make_shared<Tween>(target, duration);
    t->end = {to, 0};
    t->read = [getter = std::move(getter)] { return Vec2{getter(), 0}; };
    t->write = [setter = std::move(setter)](Vec2 v) { setter(v.x); };
    return add(std::move(t));
}

TweenRef Tweens::valueInt(GameObject& target, int from, int to, float duration,
                          std::function<void(int)> setter) {
    auto t = std::make_shared<Tween>(target, duration);
    t->from = {static_cast<float>(from), 0};
    t->end = {static_cast<float>(to), 0};
    // Halves round away from zero: from 0 to 10 at progress 0.25 the value is 2.5 and the setter
    // gets 3.
    t->write = [setter = std::move(setter)](Vec2 v) { setter(static_cast<int>(std::lround(v.x))); };
    return add(std::move(t));
}

TweenRef Tweens::scale(GameObject& target, Vec2 to, float duration) {
    auto t = std::make_shared<Tween>(target, duration);
    t->end = to;
    // The captured reference is followed only from step and finish, whose callers check live()
    // first, so a deleted target is not touched. The other transform tweens below rely on the same
    // check.
    t->read = [&target] { return target.transform().localScale(); };
    t->write = [&target](Vec2 v) { target.transform().setLocalScale(v); };
    return add(std::move(t));
}

TweenRef Tweens::move(GameObject& target, Vec2 to, float duration) {
    auto t = std::make_shared<Tween>(target, duration);
    t->end = to;
    t->read = [&target] { return target.transform().position(); };
    t->write = [&target](Vec2 v) { target.transform().setPosition(v); };
    return add(std::move(t));
}

TweenRef Tweens::moveLocal(GameObject& target, Vec2 to, float duration) {
    auto t = std::make_shared<Tween>(target, duration);
    t->end = to;
    t->read = [&target] { return target.transform().localPosition(); };
    t->write = [&target](Vec2 v) { target.transform().setLocalPosition(v); };
    return add(std::move(t));
}

TweenRef Tweens::rotate(GameObject& target, float toDegrees, float duration) {
    auto t = std::make_shared<Tween>(target, duration);
    // The angle travels in x, in degrees; y is unused. `turn` makes begin choose the direction.
    t->end = {toDegrees, 0};
    t->turn = true;
    t->read = [&target] { return Vec2{target.transform().localRotation(), 0}; };
    t->write = [&target](Vec2 v) { target.transform().setLocalRotation(v.x); };
    return add(std::move(t));
}

void Tweens::stopAll(GameObject& target, bool complete) {
    // Completion callbacks may start new tweens on the target; those are left running.
    std::vector<std::shared_ptr<Tween>> mine;
    // Collected first because finish can run callbacks that add to the list, which would
    // invalidate this loop's iterators.
    for (auto& t : instance().tweens_)
        if (t->targetObject == &target && t->live()) mine.push_back(t);
    for (auto& t : mine) {
        // Checked again, since a callback of an earlier tween may have ended this one.
        if (!t->live()) continue;
        if (complete)
            t->finish();
        else
            t->done = true;
    }
}

bool Tweens::isTweening(const GameObject& target) {
    auto& list = instance().tweens_;
    return std::any_of(list.begin(), list.end(),
                       [&](const auto& t) { return t->targetObject == &target && t->live(); });
}

void Tweens::afterUpdate() {
    // Tweens started by a callback take their first step in the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The list may grow during the step, but the tween itself is held by pointer, so this
        // reference stays valid.
        Tween& t = *tweens_[i];
        if (t.live())
            t.step();
        else
            t.done = true;
    }
    auto keep = std::stable_partition(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done; });
    // Ended tweens are destroyed only on return, after the list is whole again, so destructors of
    // captured values can reach back into it.
    std::vector<std::shared_ptr<Tween>> ended(std::make_move_iterator(keep),
                                              std::make_move_iterator(tweens_.end()));
    tweens_.erase(keep, tweens_.end());
}

void Tweens::objectDeleted(GameObject& object) {
    // Marked rather than erased, which keeps the indices of a running afterUpdate valid.
    for (auto& t : tweens_)
        if (t->targetObject == &object) t->done = true;
}
