/*
 * Keeps one-shot callbacks in a list and fires the due ones from afterUpdate. Both after and
 * invoke go through add; after passes an empty name, which the functions that look up by name
 * skip. Cancelling, losing the owner and firing each only mark a timer dead, and the end of
 * afterUpdate is where marked timers leave the list.
 */
#include "platform/time/Timers.h"

#include <algorithm>

#include "platform/core/GameObject.h"

Timers& Timers::instance() { return Engine::get().system<Timers>(); }

Timers::Id Timers::add(Component& owner, std::string name, float seconds, Clock clock,
                       std::function<void()> fn) {
    // The id is raised before use, so the first timer gets 1. The start time is read on the
    // timer's own clock, the one afterUpdate compares against.
    timers_.push_back(
        std::make_unique<Timer>(Timer{++lastId_, &owner, Ref<Component>(&owner), std::move(name), clock,
                                      Time::now(clock), seconds, std::move(fn)}));
    return lastId_;
}

Timers::Id Timers::after(Component& owner, float seconds, Clock clock, std::function<void()> fn) {
    return instance().add(owner, {}, seconds, clock, std::move(fn));
}

void Timers::invoke(Component& owner, std::string name, float seconds, Clock clock,
                    std::function<void()> fn) {
    instance().add(owner, std::move(name), seconds, clock, std::move(fn));
}

template <class Pred>
void Timers::cancelWhere(Pred pred) {
    // Only marked: the list may be being walked, and the callback being cancelled may be running.
    for (auto& t : timers_)
        if (!t->dead && pred(*t)) t->dead = true;
}

void Timers::cancel(Id id) {
    instance().cancelWhere([id](const Timer& t) { return t.id == id; });
}

void Timers::cancelInvoke(Component& owner, std::string_view name) {
    instance().cancelWhere(
        [&](const Timer& t) { return t.owner == &owner && !t.name.empty() && t.name == name; });
}

void Timers::cancelAll(Component& owner) {
    instance().cancelWhere([&](const Timer& t) { return t.owner == &owner; });
}

bool Timers::isInvoking(const Component& owner, std::string_view name) {
    Timers& self = instance();
    return std::any_of(self.timers_.begin(), self.timers_.end(), [&](const auto& t) {
        // A timer of a component being destroyed can stay in the list until the next afterUpdate,
        // so it is ruled out here as well.
        return !t->dead && t->owner == &owner && !t->name.empty() && t->name == name && !self.orphaned(*t);
    });
}

bool Timers::orphaned(const Timer& t) const {
    const Component* owner = t.ownerRef.get();
    return !owner || owner->isDestroying();
}

void Timers::afterUpdate() {
    // Timers added by a callback wait for the next frame.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& t = *timers_[i];
        if (t.dead) continue;
        if (orphaned(t)) {
            t.dead = true;
            continue;
        }
        if (!Time::reached(Time::now(t.clock) - t.startedAt, t.seconds)) continue;
        // Marked before the call, so inside its own callback the timer no longer counts as pending
        // and the same name can be invoked again.
        t.dead = true;
        auto fn = std::move(t.fn);
        fn();
    }
    // Dropped timers die outside the list, in case their captures' destructors reach back in.
    auto keep = std::stable_partition(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; });
    std::vector<std::unique_ptr<Timer>> dropped(std::make_move_iterator(keep),
                                                std::make_move_iterator(timers_.end()));
    // The moved-from slots are null, and they must be gone before `dropped` is destroyed on
    // return: a destructor that cancels or adds timers walks this list.
    timers_.erase(keep, timers_.end());
}

void Timers::objectDeleted(GameObject& object) {
    // Timers whose ownerRef is already null are passed over here; afterUpdate drops those as
    // orphaned.
    cancelWhere([&](const Timer& t) { return t.ownerRef && &t.ownerRef->gameObject() == &object; });
}
