#pragma once
// Recognises a level that can no longer be won although the fuse still burns, and asks the
// controller for the 3-2-1 restart. A failure counts only if the rule holds twice, 0.2 s apart.
// FailDetector is the general rule; the variants written for particular levels live under
// detectors/, one file each (FailDetectorFall.h holds those that differ only in a fixed height).
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

class GameController;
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

    // The start step: subscribes to the taps and finds the man and the controller.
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

    Ref<GameController> controller_;
};
