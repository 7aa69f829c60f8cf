/*
 * Drags a prop along a two-ended track with simulated pointer events and checks where it stops and
 * whether it is dismissed. The fixture lays the track from x -1 to 1 with the prop at its middle,
 * and each drag starts from wherever the prop is then. The projection onto the track is also
 * tested alone, without a scene.
 */
#include <gtest/gtest.h>

#include "PropsTestSupport.h"
#include "game/levelplay/props/ClickAndMove.h"
#include "game/levelplay/props/MoveTrail.h"

namespace {

class ClickAndMoveTest : public PropsTest {
protected:
    ClickAndMoveTest() {
        drags = GameObject::create("ClickAndMove")->addComponent<ClickAndMove>();
        drags->particles = "Prefabs/Splash";
        prop = box("slider", {0, 0}, {0.5f, 0.5f}, Constants::Tag::Tag_Clickable_movable);
        auto* trail = prop->addComponent<MoveTrail>();
        trail->start = GameObject::create("trackStart");
        trail->start->transform().setPosition({-1, 0});
        trail->end = GameObject::create("trackEnd");
        trail->end->transform().setPosition({1, 0});
        frame();
    }

    // Press on the prop, drag the pointer to `to` (world), release.
    void drag(Vec2 to) {
        // Press, move and release each get a frame of their own, so the component sees them as
        // three separate steps.
        Input::pointerDown(0, screenOf(prop->transform().position()));
        frame();
        Input::pointerMove(0, screenOf(to));
        frame();
        Input::pointerUp(0, screenOf(to));
        frame();
    }

    ClickAndMove* drags = nullptr;
    GameObject* prop = nullptr;
};

TEST_F(ClickAndMoveTest, AShortDragRemovesThePropALongerOneLeavesItWhereItWasDragged) {
    struct Case {
        float along;
        bool removed;
    };
    // Removal is decided by the distance dragged: 0.4 is short enough and 0.6 is not, so the limit
    // lies between them.
    for (Case c : {Case{0.4f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.along);
        // The first round leaves the prop hidden and off centre, so both are reset.
        prop->setActive(true);
        prop->transform().setPosition({0, 0});
        int heard = 0;
        auto id = drags->onDismiss.add([&](GameObject&) { ++heard; });
        drag({c.along, 0.3f});  // off the track: the prop stays on it
        // The listener refers to this round's counter, so it must be gone before the counter is.
        drags->onDismiss.remove(id);
        EXPECT_EQ(prop->activeSelf(), !c.removed);
        EXPECT_EQ(heard, c.removed ? 1 : 0);
        EXPECT_NEAR(prop->transform().position().x, c.along, 1e-3);
        EXPECT_NEAR(prop->transform().position().y, 0, 1e-3);
        EXPECT_FALSE(drags->downObj);
    }
    EXPECT_TRUE(GameObject::find("Splash"));
}

TEST_F(ClickAndMoveTest, DraggingPastTheEndOfTheTrackStopsAtTheNearerEnd) {
    drag({3, 0});
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_NEAR(prop->transform().position().x, 1, 1e-4);
}

TEST(Point2LinePoint, ProjectsOntoTheSegmentOrItsNearerEnd) {
    struct Case {
        Vec2 point, expected;
    };
    const Vec2 a{0, 0}, b{2, 2};
    // For (2, 0) the share along the segment is 4 / 8 = 0.5, giving (1, 1). (-3, -1) gives -1 and
    // (5, 4) gives 2.25, which are held to 0 and 1, the two ends.
    for (Case c :
         {Case{{2, 0}, {1, 1}}, Case{{-3, -1}, {0, 0}}, Case{{5, 4}, {2, 2}}, Case{{0, 0}, {0, 0}}}) {
        Vec2 got = ClickAndMove::Point2LinePoint(c.point, a, b);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-5) << c.point.x << "," << c.point.y;
    }
}

}  // namespace
