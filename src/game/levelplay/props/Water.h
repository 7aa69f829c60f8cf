#pragma once
// The pool that wins the level when the man falls in: once, and never after he has exploded. He is
// in when the middle of his trunk or of his head is inside the water: a hand or a foot dipping over
// the rim while he bounces off it is not a dive.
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
    // A part that entered by its edge counts once its middle has sunk in.
    void onTriggerStay2D(Collider2D& other) override;
    // The man has exploded.
    void onFail() { failed = true; }

    template <class F>
    static void reflect(F& f) {
        f.field("particlePrefab", &Water::particlePrefab);
    }

private:
    void reach(Collider2D& part);
    bool holdsMan(Collider2D& part) const;

    Ref<GameController> controller_;
};
