#pragma once
// Recognises a level that can no longer be won although the fuse still burns, and asks the
// controller for the 3-2-1 restart. A failure counts only if the rule holds twice, 0.2 s apart.
// FailDetector is the general rule; the variants are written for particular levels.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Routine.h"

class Man;

class FailDetector : public Component {
public:
    static constexpr float CONFIRM_TIME = 0.2f;
    static constexpr float MOVING_SPEED = 0.1f;
    static constexpr float MOVING_ANGULAR_SPEED = 5.f;

    std::vector<Ref<Rigidbody2D>> rigid;
    int clickableCount = 0;
    Ref<Man> man;
    bool checkManInScreen = true;
    bool isConfirming = false;

    // Strictly inside the main camera's view.
    static bool isInScreen(Vec2 pos);
    static bool isMoving(const Rigidbody2D& rb);

    // The start step: subscribes to the taps and finds the man.
    void start() override;
    void update() override;
    virtual bool isFail();
    void onItemClick(GameObject& obj);

    template <class F>
    static void reflect(F& f) {
        f.field("rigid", &FailDetector::rigid)
            .field("clickableCount", &FailDetector::clickableCount)
            .field("checkManInScreen", &FailDetector::checkManInScreen);
    }

protected:
    // Adds a listener of this detector to the scene's tap dispatch.
    void subscribeTaps(std::function<void(GameObject&)> listener);
    // World height of the man's link object, and his head.
    float linkHeight() const;
    GameObject& headObject() const;
    bool manAtRest() const;

private:
    void confirm();
};

class FailDetector_catapult_3 : public FailDetector {
public:
    Vec2 center1, center2;
    float radio1 = 0, radio2 = 0, minY = 0;
    bool isFail() override;
    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("center1", &FailDetector_catapult_3::center1)
            .field("center2", &FailDetector_catapult_3::center2)
            .field("radio1", &FailDetector_catapult_3::radio1)
            .field("radio2", &FailDetector_catapult_3::radio2)
            .field("minY", &FailDetector_catapult_3::minY);
    }
};

class FailDetector_catapult_5 : public FailDetector {
public:
    static constexpr float BALLOON_WAIT = 6.f;
    Ref<GameObject> trigger;
    Ref<GameObject> balloon;
    float minY = 0;
    bool failed = false;

    void start() override;
    bool isFail() override { return failed; }
    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("trigger", &FailDetector_catapult_5::trigger)
            .field("balloon", &FailDetector_catapult_5::balloon)
            .field("minY", &FailDetector_catapult_5::minY);
    }

private:
    Routine checkBalloon();
};

// Variants whose rule is a fixed fall height and the man at rest.
class FailDetector_fall_10 : public FailDetector {
public:
    bool isFail() override;
};
class FailDetector_fall_3 : public FailDetector {
public:
    bool isFail() override;
};
class FailDetector_fall_4 : public FailDetector {
public:
    bool isFail() override;
};
class FailDetector_fall_6 : public FailDetector {
public:
    bool isFail() override;
};
class FailDetector_seesaw_7 : public FailDetector {
public:
    bool isFail() override;
};

class FailDetector_fan_7 : public FailDetector {
public:
    float minY = 0;
    Vec2 rightTop;
    bool isFail() override;
    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("minY", &FailDetector_fan_7::minY).field("rightTop", &FailDetector_fan_7::rightTop);
    }
};

class FailDetector_seesaw_9 : public FailDetector {
public:
    Vec2 center;
    float radio = 0;
    bool isFail() override;
    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("center", &FailDetector_seesaw_9::center).field("radio", &FailDetector_seesaw_9::radio);
    }
};

class FailDetector_shower_2 : public FailDetector {
public:
    Ref<GameObject> trigger;
    Ref<Rigidbody2D> box1, box2;
    bool isFail() override;
    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("trigger", &FailDetector_shower_2::trigger)
            .field("box1", &FailDetector_shower_2::box1)
            .field("box2", &FailDetector_shower_2::box2);
    }
};

class FailDetector_sliderA8 : public FailDetector {
public:
    Ref<GameObject> ball;
    bool isFail() override;
    template <class F>
    static void reflect(F& f) {
        FailDetector::reflect(f);
        f.field("ball", &FailDetector_sliderA8::ball);
    }
};
