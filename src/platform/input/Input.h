#pragma once
// Touches, the primary pointer and the back key, as the game reads them during a frame. Events
// come from SDL (the window) or from a script (headless runs, the automation driver); they are
// queued and applied at the start of the next frame. Positions are screen pixels, origin at the
// bottom left, y up (the convention of the camera's screen coordinates).
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input : public EngineSystem {
public:
    int order() const override { return -100; }
    void beginFrame() override;

    // What the game reads this frame.
    static int touchCount();
    static Touch getTouch(int index);
    static bool getMouseButtonDown(int button);  // pressed this frame (button 0: the primary pointer)
    static bool getMouseButton(int button);      // held
    static bool getMouseButtonUp(int button);    // released this frame
    static Vec2 mousePosition();
    static bool backKeyDown();  // the back key (Escape) pressed this frame
    // The mouse wheel's turn this frame, in notches: y > 0 away from the player (scroll up).
    static Vec2 mouseScrollDelta();

    // Feeding events (SDL front-end or a script). The primary pointer is finger 0.
    static void pointerDown(int fingerId, Vec2 screen);
    static void pointerMove(int fingerId, Vec2 screen);
    static void pointerUp(int fingerId, Vec2 screen);
    static void pressBack();
    static void scrollWheel(Vec2 notches);

private:
    struct Event {
        enum Kind { Down, Move, Up, Back, Wheel } kind;
        int finger;
        Vec2 position;
    };
    static Input& instance();
    void apply(const Event& e);

    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    bool primaryDown_ = false, primaryHeld_ = false, primaryUp_ = false, back_ = false;
    Vec2 mouse_, wheel_;
};
