/*
 * Drives coroutines from a pass made after each frame's updates. Starting a routine runs it at
 * once to its first wait, which leaves either a predicate in `until` or a nested routine in
 * `child`. Later passes poll that through step() and resume the coroutine once the wait is over.
 * Ended entries stay in the list until the pass sweeps them out, so a reference to an entry held
 * further up the stack survives a stop.
 */
#include "platform/time/Routine.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

Routine& Routine::operator=(Routine&& other) noexcept {
    // `old` receives the previous handle and destroys that coroutine on return, when handle_
    // already holds the new one. Self-assignment leaves the handle in place.
    Routine old(std::exchange(handle_, std::exchange(other.handle_, {})));
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::step(Handle handle) {
    auto& p = handle.promise();
    if (p.child) {
        if (!step(p.child)) return false;
        // Cleared before the resume, which destroys the awaited Child and with it the coroutine
        // this handle points to.
        p.child = {};
    } else if (p.until) {
        if (!p.until()) return false;
        p.until = nullptr;
    }
    handle.resume();
    return handle.done();
}

bool Routine::Child::await_suspend(Handle parent) {
    // Returning false resumes the parent immediately, so a child that ends without waiting costs
    // no frame.
    if (step(routine.handle_)) return false;
    parent.promise().child = routine.handle_;
    return true;
}

void Routine::Child::await_resume() const {
    // A child's exception resurfaces at the parent's co_await; if uncaught there, it climbs until
    // run() logs it.
    if (auto error = routine.handle_.promise().error) std::rethrow_exception(error);
}

Routine::Wait Routine::promise_type::await_transform(WaitFrames wait) {
    if (wait.frames <= 0) return {true};
    // Awaited in frame 10 with frames = 2, the wait ends once frameCount() reaches 12.
    const std::int64_t due = Time::frameCount() + wait.frames;
    until = [due] { return Time::frameCount() >= due; };
    return {false};
}

Routine::Wait Routine::promise_type::await_transform(WaitSeconds wait) {
    if (wait.seconds <= 0) return {true};
    until = [clock = wait.clock, seconds = wait.seconds, from = Time::now(wait.clock)] {
        return Time::reached(Time::now(clock) - from, seconds);
    };
    return {false};
}

Routines& Routines::instance() { return Engine::get().system<Routines>(); }

bool Routines::ownerLive(const Entry& e) {
    const Component* owner = e.ownerRef.get();
    // An owner that still exists but whose epoch has changed since the start no longer counts as
    // live.
    return owner && owner->activationEpoch() == e.epoch;
}

Routines::Id Routines::start(Component& owner, Routine routine) {
    if (!owner.gameObject().activeInHierarchy() || owner.isDestroying()) {
        Log::error("routine not started: " + owner.gameObject().path() + " is inactive");
        return 0;
    }
    Routines& self = instance();
    self.entries_.push_back(std::make_unique<Entry>(
        Entry{++self.lastId_, &owner, Ref<Component>(&owner), owner.activationEpoch(), std::move(routine)}));
    Entry& e = *self.entries_.back();
    self.run(e);
    return e.id;
}

void Routines::run(Entry& e) {
    e.resuming = true;
    const bool done = Routine::step(e.routine.handle_);
    e.resuming = false;
    if (done) {
        if (auto error = e.routine.handle_.promise().error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            Log::error("routine failed: " + what);
        }
    }
    if (done || e.ended || !ownerLive(e)) end(e);
}

void Routines::end(Entry& e) {
    e.ended = true;
    // A routine that stops itself is still on the stack; run() destroys it once it has suspended.
    if (e.resuming) return;
    // Moving to a local empties the entry first; the coroutine and its locals are then destroyed
    // on return.
    Routine finished = std::move(e.routine);
}

void Routines::stop(Id id) {
    Routines& self = instance();
    for (std::size_t i = 0; i < self.entries_.size(); ++i)
        if (Entry& e = *self.entries_[i]; e.id == id && !e.ended) return self.end(e);
}

void Routines::stopAll(Component& owner) {
    Routines& self = instance();
    // Indexed because destroying a routine's locals can run code that starts another and grows the
    // vector, which would invalidate iterators.
    for (std::size_t i = 0; i < self.entries_.size(); ++i)
        if (Entry& e = *self.entries_[i]; e.owner == &owner && !e.ended) self.end(e);
}

bool Routines::isRunning(Id id) {
    for (auto& e : instance().entries_)
        if (e->id == id) return !e->ended && ownerLive(*e);
    return false;
}

void Routines::afterUpdate() {
    // Routines started during this pass have already run up to their first wait.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.ended) continue;
        if (ownerLive(e))
            run(e);
        else
            end(e);
    }
    auto keep =
        std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; });
    std::vector<std::unique_ptr<Entry>> finished(std::make_move_iterator(keep),
                                                 std::make_move_iterator(entries_.end()));
    entries_.erase(keep, entries_.end());
}

void Routines::objectDeleted(GameObject& object) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.ended && e.ownerRef && &e.ownerRef->gameObject() == &object) end(e);
    }
}
