#pragma once
// The pool that wins the level when the man falls in: once, and never after he has exploded.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameController;

class Water : public Component {
public:
    std::string particlePrefab;  // template path of the splash
    bool failed = false;
    bool finish = false;

    // Finds the scene's controller, which a win is reported to.
    void start() override;
    void onTriggerEnter2D(Collider2D& other) override;
    // The man has exploded.
    void onFail() { failed = true; }

    template <class F>
    static void reflect(F& f) {
        f.field("particlePrefab", &Water::particlePrefab);
    }

private:
    Ref<GameController> controller_;
};
