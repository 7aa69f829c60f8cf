#include "platform/core/ProcessValues.h"

#include <atomic>
#include <mutex>

namespace {
// Values register from static initialisers and, rarely, on first use on any thread.
struct Restorers {
    std::mutex mutex;
    std::vector<std::function<void()>> list;
};

Restorers& restorers() {
    static Restorers r;
    return r;
}
}  // namespace

void ProcessValues::onReset(std::function<void()> restore) {
    auto& r = restorers();
    std::lock_guard lock(r.mutex);
    r.list.push_back(std::move(restore));
}

void ProcessValues::resetAll() {
    std::vector<std::function<void()>> list;
    {
        auto& r = restorers();
        std::lock_guard lock(r.mutex);
        list = r.list;
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}

std::size_t ProcessValues::newSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

ProcessValues::ThreadSet::ThreadSet() : outer_(current_) { current_ = this; }

ProcessValues::ThreadSet::~ThreadSet() {
    // Later values may refer to earlier ones (a scene to the engine's clocks): the last made goes first.
    // A destructor that reaches a value already gone gets a fresh one, which goes in turn.
    while (!made_.empty()) {
        auto [slot, value] = std::move(made_.back());
        made_.pop_back();
        bySlot_[slot] = nullptr;
        value.reset();
    }
    current_ = outer_;
}

void* ProcessValues::ThreadSet::add(std::size_t slot, std::shared_ptr<void> value) {
    if (slot >= bySlot_.size()) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = value.get();
    made_.emplace_back(slot, std::move(value));
    return bySlot_[slot];
}
