#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "platform/widgets/Widgets.h"
#include "support/EngineFixture.h"

// Canvas units are half a pixel here: the canvas point (540, 960) is the screen centre (270, 480).
class ButtonRoutingTest : public EngineFixture {
protected:
    void tap(Vec2 screen) { tapAndRelease(screen, screen); }
    void tapAndRelease(Vec2 down, Vec2 up) {
        Input::pointerDown(0, down);
        frame();
        Input::pointerUp(0, up);
        frame();
    }
    const Vec2 centre{270, 480};
    int under = 0, over = 0;
};

TEST_F(ButtonRoutingTest, TheTopMostButtonUnderThePointerGetsTheClick) {
    auto* ui = canvas("UI");
    button("under", &ui->gameObject(), {0, 0}, {400, 400}, &under);
    button("over", &ui->gameObject(), {100, 0}, {400, 400}, &over);  // later sibling: drawn on top
    tap(centre);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    tap(centre - Vec2{90, 0});  // only the lower one is there
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(ButtonRoutingTest, AChildLabelPassesThePressToItsButton) {
    auto* ui = canvas("UI");
    auto* b = button("b", &ui->gameObject(), {0, 0}, {400, 200}, &over);
    auto* label = widget("label", &b->gameObject(), {0, 0}, {300, 100});
    label->gameObject().addComponent<Image>();  // a raycast target above the button's own image
    tap(centre);
    EXPECT_EQ(over, 1);
}

TEST_F(ButtonRoutingTest, InactiveOrDisabledButtonsIgnoreThePointer) {
    auto* ui = canvas("UI");
    button("under", &ui->gameObject(), {0, 0}, {400, 400}, &under);
    Button* top = button("over", &ui->gameObject(), {0, 0}, {400, 400}, &over);

    top->gameObject().setActive(false);  // not there at all: the one below gets it
    tap(centre);
    EXPECT_EQ(under, 1);

    top->gameObject().setActive(true);
    top->interactable = false;  // still there and still covering the one below, but deaf
    tap(centre);
    EXPECT_EQ(over, 0);
    EXPECT_EQ(under, 1);
    EXPECT_FALSE(top->click());

    top->interactable = true;
    top->gameObject().addComponent<CanvasGroup>()->interactable = false;
    tap(centre);
    EXPECT_EQ(over, 0);
    EXPECT_TRUE(Widgets::isPointerOverInterface());
}

TEST_F(ButtonRoutingTest, AReleaseAwayFromTheButtonIsNoClick) {
    auto* ui = canvas("UI");
    Button* b = button("b", &ui->gameObject(), {0, 0}, {200, 200}, &over);
    Input::pointerDown(0, centre);
    frame();
    EXPECT_TRUE(b->isPressed());
    Input::pointerUp(0, centre + Vec2{200, 0});
    frame();
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(over, 0);
    // A second finger's tap clicks as well.
    Input::pointerDown(3, centre);
    frame();
    Input::pointerUp(3, centre);
    frame();
    EXPECT_EQ(over, 1);
}

TEST_F(ButtonRoutingTest, PointerOverInterfaceSeesOnlyWidgetsThatTakeThePointer) {
    auto* ui = canvas("UI");
    button("b", &ui->gameObject(), {0, 0}, {200, 200}, &over);
    auto* bg = canvas("bg", -5);
    bg->raycast = false;
    widget("backdrop", &bg->gameObject(), {0, 0}, {1080, 1920})->gameObject().addComponent<Image>();
    auto* label = widget("label", &ui->gameObject(), {0, 600}, {400, 100});
    label->gameObject().addComponent<Text>()->text = "time";  // texts take no pointer

    Input::pointerMove(0, centre);
    frame();
    EXPECT_TRUE(Widgets::isPointerOverInterface());
    EXPECT_TRUE(Widgets::isPointerOverInterface(-1));
    EXPECT_FALSE(Widgets::isPointerOverInterface(0));  // finger 0 is not down
    Input::pointerDown(0, centre);
    frame();
    EXPECT_TRUE(Widgets::isPointerOverInterface(0));
    Input::pointerUp(0, {50, 50});
    frame();
    EXPECT_FALSE(Widgets::isPointerOverInterface());
    Input::pointerMove(0, centre + Vec2{0, 300});  // over the label
    frame();
    EXPECT_FALSE(Widgets::isPointerOverInterface());
    EXPECT_EQ(Widgets::raycast(centre)->name(), "b");
}

TEST_F(ButtonRoutingTest, CanvasOrderDecidesWhichCanvasIsOnTop) {
    // Listed first but sorted higher: the "high" canvas is above the "low" one.
    auto* high = canvas("high", 5);
    auto* low = canvas("low", 0);
    button("a", &high->gameObject(), {0, 0}, {400, 400}, &over);
    button("b", &low->gameObject(), {0, 0}, {400, 400}, &under);
    tap(centre);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // Equal orders: the later in the scene is on top.
    high->sortingOrder = 0;
    tap(centre);
    EXPECT_EQ(under, 1);
    // Overlays are above camera canvases whatever their order.
    auto* cam = GameObject::create("Main Camera")->addComponent<Camera>();
    low->renderMode = RenderMode::ScreenSpaceCamera;
    low->worldCamera = cam;
    low->sortingOrder = 100;
    tap(centre);
    EXPECT_EQ(over, 2);
}

TEST_F(ButtonRoutingTest, ScaledButtonsAreHitWhereTheyAreDrawn) {
    auto* ui = canvas("UI");
    Button* b = button("b", &ui->gameObject(), {0, 0}, {800, 800}, &over);
    // 400 pixels wide, at half size around the pivot (a scale tween): 100 pixels each way.
    b->transform().setLocalScale({0.5f, 0.5f});
    tap(centre + Vec2{90, -90});
    EXPECT_EQ(over, 1);
    tap(centre + Vec2{110, 0});
    EXPECT_EQ(over, 1);
    // Turned by 45 degrees, a corner points straight up, 141 pixels out.
    b->transform().setLocalRotation(45);
    tap(centre + Vec2{0, 135});
    EXPECT_EQ(over, 2);
}
