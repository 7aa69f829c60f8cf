#pragma once
// The frame loop. One thread runs everything; a frame does, in order:
//  1. beginFrame of every system (input);
//  2. while the scaled-time accumulator holds a fixed step: every fixedUpdate, then fixedStep of
//     every system (the physics world steps and delivers its notifications);
//  3. start for components that have not started, then every update;
//  4. afterUpdate of every system (timers, routines, tweens);
//  5. every lateUpdate;
//  6. destruction of what was marked, then a requested scene load;
//  7. draw of every system (skipped headless).
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

class Component;
class GameObject;

// An engine service that takes part in the frame. Systems run in ascending `order()`.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    virtual void beginFrame() {}
    virtual void fixedStep(float dt) {}
    virtual void afterUpdate() {}
    virtual void draw() {}
    // An object is about to be deleted (its components have had onDestroy).
    virtual void objectDeleted(GameObject& object) {}
    // The active scene is gone and the next one is about to be built: whatever the old scene left
    // that would make the next one run differently goes back to how a fresh engine has it.
    virtual void sceneCleared() {}
};

class Engine {
public:
    // One engine at a time; making one resets the clocks and starts an empty scene.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static bool exists();

    // One whole frame of `realDelta` real seconds; `draw` false skips step 7.
    void frame(float realDelta, bool draw = false);
    // Headless frames of 1/60 s until `seconds` of real time have passed.
    void advance(double seconds);
    static constexpr float HEADLESS_FRAME = 1.0f / 60.0f;

    // The game asks to end (a player leaving from the home screen); the front-end stops after the
    // frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The system of type T, made on first use.
    template <class T>
    T& system() {
        auto it = systems_.find(typeid(T));
        if (it == systems_.end()) it = addSystem(typeid(T), std::make_unique<T>());
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* findSystem() const {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // While a batch is open, new components wait to awake until it closes (a loaded or cloned tree
    // awakes only once all its fields are set).
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    // Component bookkeeping, called by GameObject.
    void componentAdded(Component* c);
    void activate(Component* c);    // awake if needed, then onEnable
    void deactivate(Component* c);  // onDisable if enabled was delivered
    void markDestroyed(Component* c);
    void markDestroyed(GameObject* o);
    // Deletes what was marked (end of frame, or before a scene unload).
    void flushDestroyed();
    // Called by the scene manager between the old scene's destruction and the new one's building.
    // A scene plays the same whatever ran before it: its fixed steps fall on the same frames as in
    // a fresh engine whose first frame loads it, and every system hears sceneCleared.
    void sceneCleared();

private:
    using SystemMap = std::map<std::type_index, std::unique_ptr<EngineSystem>>;
    SystemMap::iterator addSystem(std::type_index type, std::unique_ptr<EngineSystem> system);
    void deleteComponent(Component* c);
    void destroyObjectNow(GameObject* o);
    void compactComponents();

    SystemMap systems_;
    std::vector<EngineSystem*> ordered_;
    std::vector<EngineSystem*> systemsSnapshot_;
    std::vector<Component*> components_;  // live components in creation order; null = removed
    std::vector<Component*> snapshot_;
    std::vector<Component*> pendingActivation_;
    std::vector<Component*> destroyedComponents_;
    std::vector<GameObject*> destroyedObjects_;
    bool hasHoles_ = false;
    int batchDepth_ = 0;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
};
