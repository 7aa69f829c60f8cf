#pragma once
// The man's body parts. A part whose joint breaks falls away one frame later with the parts that
// hang from it; the head's joint breaking blows the man up, and rain on the head saves him.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"

class GameController;
class Man;

class ManBodyItem : public Component {
public:
    // The parts that hang from this one by their own joints.
    std::vector<Ref<GameObject>> hingeConnectToMe;

    void onJointBreak2D(Joint2D& joint) override;

    template <class F>
    static void reflect(F& f) {
        f.field("hingeConnectToMe", &ManBodyItem::hingeConnectToMe);
    }

protected:
    // Takes the joint's reaction force, but pushes nothing: the part only drops away.
    Routine addForce(Vec2 force);
};

class ManHead : public ManBodyItem {
public:
    bool failed = false;  // the man has exploded
    bool finish = false;  // the head has reported a win

    // Finds the scene's man and controller.
    void start() override;
    void onJointBreak2D(Joint2D& joint) override;
    void onParticleCollision(GameObject& system) override;
    void onFail() { failed = true; }

    template <class F>
    static void reflect(F& f) {
        ManBodyItem::reflect(f);
    }

private:
    Ref<Man> man_;
    Ref<GameController> controller_;
};
