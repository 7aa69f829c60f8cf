#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace {
class InputTest : public EngineFixture {
protected:
    // What the game sees of the primary pointer in one frame: "down", "held", "up", "-".
    std::string nextFrame() {
        frame();
        std::string seen;
        if (Input::getMouseButtonDown(0)) seen += "down ";
        if (Input::getMouseButton(0)) seen += "held ";
        if (Input::getMouseButtonUp(0)) seen += "up ";
        if (Input::touchCount() > 0) seen += "touch" + std::to_string(int(Input::getTouch(0).phase));
        return seen.empty() ? "-" : seen;
    }
};

constexpr int BEGAN = int(TouchPhase::Began), ENDED = int(TouchPhase::Ended);

// A mouse click often arrives as a press and a release within one frame; the game must still see
// the press in one frame and the release in the next.
TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenInTwoFrames) {
    Input::pointerDown(0, {10, 20});
    Input::pointerUp(0, {10, 20});
    EXPECT_EQ(nextFrame(), "down held touch" + std::to_string(BEGAN));
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
    EXPECT_EQ(nextFrame(), "up touch" + std::to_string(ENDED));
    EXPECT_EQ(nextFrame(), "-");
}

TEST_F(InputTest, TwoQuickTapsKeepTheirOrderOneChangeAFrame) {
    for (float x : {1.f, 2.f}) {
        Input::pointerDown(0, {x, 0});
        Input::pointerUp(0, {x, 0});
    }
    Input::pressBack();
    std::vector<std::string> frames;
    for (int i = 0; i < 5; ++i) {
        std::string seen = nextFrame();
        frames.push_back(seen + (Input::backKeyDown() ? " back" : ""));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"down held touch0", "up touch3", "down held touch0",
                                                "up touch3 back", "-"}));
}
}  // namespace
