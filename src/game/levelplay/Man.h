#pragma once
// The ragdoll man and his fuse. The first successful tap lights the fuse: a game-time tween over the
// level's whole time limit that drives the controller's clock and moves the spark along the fuse.
// Water saves him (onWin); a burnt-out fuse or a torn-off head blows him up (explode).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Tween.h"

class GameController;
class TimeLimit;

class Man : public Component {
public:
    static constexpr float EXPLODE_FORCE = 1500.f;
    static constexpr float LOCKED_BREAK_FORCE = 1000000.f;

    Ref<GameObject> head;
    Ref<GameObject> link;            // where the explosion appears
    Ref<GameObject> lead;            // the fuse spark
    Ref<GameObject> leadEnd;         // end of the fuse, in lead's parent space
    Ref<GameObject> explodeAnchor;   // centre of the explosion's push
    std::string boomParticlePrefab;  // template paths
    std::string smokeWaterParticle;

    Vec2 leadOrgPos;
    TweenRef tweener;
    Ref<GameController> controller;
    Ref<Rigidbody2D> headRb;
    bool hasStartCountdown = false;

    // Finds the scene's controller and time limit.
    void start() override;

    // Lights the fuse; only the first call does anything.
    void startCountdown();
    // Puts the fuse out and makes the body unbreakable.
    void onWin();
    void explode();
    void explodeBody();
    void prevendHingeJointBreak();
    bool isInScreen() const;
    bool isMoving() const;

    template <class F>
    static void reflect(F& f) {
        f.field("head", &Man::head)
            .field("link", &Man::link)
            .field("lead", &Man::lead)
            .field("leadEnd", &Man::leadEnd)
            .field("explodeAnchor", &Man::explodeAnchor)
            .field("boomParticlePrefab", &Man::boomParticlePrefab)
            .field("smokeWaterParticle", &Man::smokeWaterParticle);
    }

private:
    Ref<TimeLimit> timeLimit_;
};
