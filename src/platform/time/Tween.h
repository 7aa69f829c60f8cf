#pragma once
// Tweens: a value of an object moved from a start to an end over a duration, through an ease.
// A tween belongs to the object it animates and dies with it, without completing. Tweens run on
// real time unless given the scaled clock (`setClock(Clock::Scaled)`), and step after the frame's
// updates; the step that reaches the duration sets the end value exactly, then calls onUpdate, then
// onComplete.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/time/Ease.h"
#include "platform/time/Time.h"

class Tween;

// A handle to a running tween; once the tween has ended every call does nothing.
class TweenRef {
public:
    TweenRef() = default;

    TweenRef& setEase(Ease ease);
    // The clock the tween counts on; Clock::Real unless set.
    TweenRef& setClock(Clock clock);
    // Seconds (on the tween's clock) before it starts; start values are read when it does.
    TweenRef& setDelay(float seconds);
    // Called after every step with the eased progress, 0 at the start and 1 at the end.
    TweenRef& onUpdate(std::function<void(float)> fn);
    TweenRef& onComplete(std::function<void()> fn);
    // Ends the tween; with `complete` it first jumps to the end, as its last step would.
    void stop(bool complete = false);
    bool isActive() const;

private:
    friend class Tweens;
    explicit TweenRef(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
    std::weak_ptr<Tween> tween_;
};

class Tweens : public EngineSystem {
public:
    static TweenRef value(GameObject& target, float from, float to, float duration,
                          std::function<void(float)> setter);
    // The start value is read from `getter` when the tween starts.
    static TweenRef value(GameObject& target, std::function<float()> getter,
                          std::function<void(float)> setter, float to, float duration);
    // Steps are rounded to the nearest integer.
    static TweenRef valueInt(GameObject& target, int from, int to, float duration,
                             std::function<void(int)> setter);
    static TweenRef scale(GameObject& target, Vec2 to, float duration);      // local scale
    static TweenRef move(GameObject& target, Vec2 to, float duration);       // world position
    static TweenRef moveLocal(GameObject& target, Vec2 to, float duration);  // local position
    // Local rotation, turning the shortest way (at most half a turn); it ends at exactly `toDegrees`.
    static TweenRef rotate(GameObject& target, float toDegrees, float duration);

    static void stopAll(GameObject& target, bool complete = false);
    static bool isTweening(const GameObject& target);

    // Engine side.
    static constexpr int ORDER = 120;
    int order() const override { return ORDER; }
    void afterUpdate() override;
    void objectDeleted(GameObject& object) override;

private:
    static Tweens& instance();
    static TweenRef add(std::shared_ptr<Tween> tween);

    std::vector<std::shared_ptr<Tween>> tweens_;
};
