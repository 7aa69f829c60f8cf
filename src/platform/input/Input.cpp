/*
 * Turns queued pointer, key and wheel events into the state that the game reads during a frame.
 * The feeding functions only append to the queue; beginFrame clears what lasted one frame, then
 * applies events in order until one has to wait. The static readers see the same state until the
 * next beginFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>

Input& Input::instance() { return Engine::get().system<Input>(); }

void Input::beginFrame() {
    // Ended touches leave; the others are stationary until an event says otherwise.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // primaryHeld_ and mouse_ are left alone, since they last until an event changes them.
    primaryDown_ = primaryUp_ = back_ = false;
    wheel_ = {};
    // One change of a finger's state per frame: a release right after its press (or a press right
    // after its release) waits for the next frame, so a quick tap shows as down in one frame and
    // up in the next. Once one event waits, everything after it waits too, keeping the order.
    std::vector<Event> later;
    std::vector<int> changed;
    for (auto& e : queue_) {
        bool pressOrRelease = e.kind == Event::Down || e.kind == Event::Up;
        // For down, up, down of one finger queued together, the first frame applies the down, the
        // second the up and the third the last down.
        bool again = pressOrRelease && std::count(changed.begin(), changed.end(), e.finger) > 0;
        if (again || !later.empty()) {
            later.push_back(e);
            continue;
        }
        if (pressOrRelease) changed.push_back(e.finger);
        apply(e);
    }
    queue_ = std::move(later);
}

void Input::apply(const Event& e) {
    if (e.kind == Event::Back) {
        back_ = true;
        return;
    }
    // Back and wheel events must return before the pointer code: they carry finger 0, and their
    // position is empty or a number of notches, which would overwrite mouse_.
    if (e.kind == Event::Wheel) {
        wheel_ += e.position;
        return;
    }
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](auto& t) { return t.fingerId == e.finger; });
    if (e.finger == 0) mouse_ = e.position;
    switch (e.kind) {
        case Event::Down:
            // A second down for a finger already tracked adds no second touch, so ids stay unique
            // in the list.
            if (it == touches_.end()) touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
            if (e.finger == 0) primaryDown_ = primaryHeld_ = true;
            break;
        case Event::Move:
            if (it != touches_.end()) {
                // Moves within a frame add up: from x 10 to 14 to 20 gives a delta of 4 + 6 = 10.
                it->deltaPosition += e.position - it->position;
                it->position = e.position;
                // Began outlasts a move in the same frame, so the game does not miss the press.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            }
            break;
        case Event::Up:
            if (it != touches_.end()) {
                it->position = e.position;
                // The touch stays listed as Ended for this frame; the next beginFrame removes it.
                it->phase = TouchPhase::Ended;
            }
            // An up without a press before it reports no release.
            if (e.finger == 0 && primaryHeld_) {
                primaryHeld_ = false;
                primaryUp_ = true;
            }
            break;
        case Event::Back:
        case Event::Wheel:
            break;
    }
}

int Input::touchCount() { return static_cast<int>(instance().touches_.size()); }
// An index out of range throws std::out_of_range; a negative one becomes a huge size and throws
// too.
Touch Input::getTouch(int index) { return instance().touches_.at(static_cast<std::size_t>(index)); }
bool Input::getMouseButtonDown(int button) { return button == 0 && instance().primaryDown_; }
bool Input::getMouseButton(int button) { return button == 0 && instance().primaryHeld_; }
bool Input::getMouseButtonUp(int button) { return button == 0 && instance().primaryUp_; }
Vec2 Input::mousePosition() { return instance().mouse_; }
bool Input::backKeyDown() { return instance().back_; }
Vec2 Input::mouseScrollDelta() { return instance().wheel_; }

void Input::pointerDown(int fingerId, Vec2 screen) {
    instance().queue_.push_back({Event::Down, fingerId, screen});
}
void Input::pointerMove(int fingerId, Vec2 screen) {
    instance().queue_.push_back({Event::Move, fingerId, screen});
}
void Input::pointerUp(int fingerId, Vec2 screen) {
    instance().queue_.push_back({Event::Up, fingerId, screen});
}
void Input::pressBack() { instance().queue_.push_back({Event::Back, 0, {}}); }
void Input::scrollWheel(Vec2 notches) { instance().queue_.push_back({Event::Wheel, 0, notches}); }
