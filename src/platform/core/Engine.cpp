#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"

namespace {
// One engine per thread set: an analysis worker runs its own.
ProcessState<Engine*> current{nullptr};

bool runnable(const Component* c) { return c && c->isActiveAndEnabled(); }

constexpr double FIXED_STEP = Time::FIXED_DELTA_TIME;
// Whether the accumulated game time holds a fixed step; a hair short counts, as frame lengths are
// floats summed in a double.
bool holdsStep(double accumulated) { return accumulated >= FIXED_STEP - 1e-7; }
}  // namespace

// Scene state lives with the scene manager; the engine starts and ends it.
void resetScenes();
void shutdownScenes();

Engine::Engine() {
    assert(!current && "one engine at a time");
    current = this;
    Time::reset();
    resetScenes();
}

Engine::~Engine() {
    shutdownScenes();
    systems_.clear();
    current = nullptr;
}

Engine& Engine::get() {
    assert(current && "no engine");
    return *current.get();
}

bool Engine::exists() { return current.get() != nullptr; }

Engine::SystemMap::iterator Engine::addSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
    auto* raw = system.get();
    auto it = systems_.emplace(type, std::move(system)).first;
    ordered_.insert(
        std::upper_bound(ordered_.begin(), ordered_.end(), raw,
                         [](EngineSystem* a, EngineSystem* b) { return a->order() < b->order(); }),
        raw);
    return it;
}

void Engine::componentAdded(Component* c) {
    c->slot_ = components_.size();
    components_.push_back(c);
    if (!c->gameObject().activeInHierarchy()) return;
    if (batchDepth_ > 0)
        pendingActivation_.push_back(c);
    else
        activate(c);
}

void Engine::endBatch() {
    if (--batchDepth_ > 0) return;
    auto pending = std::move(pendingActivation_);
    pendingActivation_.clear();
    for (Component* c : pending)
        if (c->gameObject().activeInHierarchy()) activate(c);
}

void Engine::activate(Component* c) {
    if (c->destroying_) return;
    if (batchDepth_ > 0) {
        if (std::find(pendingActivation_.begin(), pendingActivation_.end(), c) == pendingActivation_.end())
            pendingActivation_.push_back(c);
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
    }
    if (c->enabled_ && !c->enableCalled_ && c->gameObject().activeInHierarchy() && !c->destroying_) {
        c->enableCalled_ = true;
        c->onEnable();
    }
}

void Engine::deactivate(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    ++c->epoch_;
    c->onDisable();
}

void Engine::markDestroyed(Component* c) {
    c->destroying_ = true;
    ++c->epoch_;
    destroyedComponents_.push_back(c);
}

void Engine::markDestroyed(GameObject* o) {
    o->markDestroying();
    o->visit([](GameObject& g) {
        for (auto& c : g.components_) ++c->epoch_;
    });
    destroyedObjects_.push_back(o);
}

void Engine::deleteComponent(Component* c) {
    deactivate(c);
    if (c->awoken_) c->onDestroy();
    components_[c->slot_] = nullptr;
    hasHoles_ = true;
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::destroyObjectNow(GameObject* o) {
    std::vector<GameObject*> tree;
    o->visit([&](GameObject& g) { tree.push_back(&g); });
    for (GameObject* g : tree)
        for (auto& c : g->components_) deactivate(c.get());
    for (GameObject* g : tree)
        for (auto& c : g->components_) {
            if (c->awoken_) c->onDestroy();
            c->awoken_ = false;
            components_[c->slot_] = nullptr;
        }
    hasHoles_ = true;
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        for (auto& sys : ordered_) sys->objectDeleted(**it);
    std::unique_ptr<GameObject> owned;
    if (o->parent_)
        o->parent_->detachChild(o, owned);
    else if (o->scene_)
        owned = o->scene_->release(o);
    // `owned` deletes the subtree here.
}

void Engine::flushDestroyed() {
    // onDestroy may destroy more; go on until nothing is left marked.
    while (!destroyedComponents_.empty() || !destroyedObjects_.empty()) {
        auto comps = std::move(destroyedComponents_);
        destroyedComponents_.clear();
        auto objects = std::move(destroyedObjects_);
        destroyedObjects_.clear();
        for (Component* c : comps) {
            // Skip components whose object goes too; the object's deletion handles them.
            if (c->owner_->destroying_) continue;
            deleteComponent(c);
        }
        for (GameObject* o : objects) {
            // An ancestor marked in the same batch deletes this one with it.
            bool ancestorGoes = false;
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (std::find(objects.begin(), objects.end(), p) != objects.end()) ancestorGoes = true;
            if (!ancestorGoes) destroyObjectNow(o);
        }
    }
}

void Engine::sceneCleared() {
    // What a fresh engine holds when its first frame (at the normal time scale) loads the scene:
    // that frame's length less the steps in it. Nothing earlier frames or time scales left counts.
    fixedAccumulator_ = Time::unscaledDeltaTime();
    while (holdsStep(fixedAccumulator_)) fixedAccumulator_ -= FIXED_STEP;
    for (EngineSystem* sys : std::vector<EngineSystem*>(ordered_)) sys->sceneCleared();
}

void Engine::compactComponents() {
    if (!hasHoles_) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < components_.size(); ++r)
        if (components_[r]) {
            components_[r]->slot_ = w;
            components_[w++] = components_[r];
        }
    components_.resize(w);
    hasHoles_ = false;
}

void Engine::frame(float realDelta, bool draw) {
    // A system made during a step (on first use) joins from the next step on.
    auto eachSystem = [this](auto&& fn) {
        systemsSnapshot_ = ordered_;
        for (auto* sys : systemsSnapshot_) fn(*sys);
    };
    Time::beginFrame(realDelta);
    eachSystem([](EngineSystem& s) { s.beginFrame(); });

    auto runStarts = [this] {
        snapshot_ = components_;
        for (Component* c : snapshot_)
            if (runnable(c) && !c->started_) {
                c->started_ = true;
                c->start();
            }
    };

    runStarts();
    fixedAccumulator_ += Time::deltaTime();
    while (holdsStep(fixedAccumulator_)) {
        fixedAccumulator_ -= FIXED_STEP;
        snapshot_ = components_;
        for (Component* c : snapshot_)
            if (runnable(c) && c->started_) c->fixedUpdate();
        eachSystem([](EngineSystem& s) { s.fixedStep(Time::FIXED_DELTA_TIME); });
    }

    runStarts();
    for (Component* c : snapshot_)
        if (runnable(c) && c->started_) c->update();

    eachSystem([](EngineSystem& s) { s.afterUpdate(); });

    snapshot_ = components_;
    for (Component* c : snapshot_)
        if (runnable(c) && c->started_) c->lateUpdate();

    flushDestroyed();
    SceneManager::performPendingLoad();
    compactComponents();

    if (draw) eachSystem([](EngineSystem& s) { s.draw(); });
}

void Engine::advance(double seconds) {
    long frames = std::lround(seconds / HEADLESS_FRAME);
    for (long i = 0; i < frames; ++i) frame(HEADLESS_FRAME);
}
