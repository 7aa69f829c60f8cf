#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "platform/widgets/Widgets.h"
#include "support/EngineFixture.h"

// A 600×800 view (canvas units) over a list of ten 200-high tiles: content 2000 high, anchored at
// the view's top. On screen the view is 300×400 pixels around the centre.
class ScrollViewTest : public EngineFixture {
protected:
    ScrollViewTest() {
        auto* ui = canvas("UI");
        auto* view = widget("view", &ui->gameObject(), {0, 0}, {600, 800});
        view->gameObject().addComponent<Image>();
        scroll = view->gameObject().addComponent<ScrollView>();
        content = widget("content", &view->gameObject(), {0, 0}, {0, 0}, {0, 1});
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        auto* list = content->gameObject().addComponent<VerticalLayoutGroup>();
        list->fitHeight = true;
        list->childControlWidth = true;
        scroll->content = content;
        for (int i = 0; i < 10; ++i)
            tiles.push_back(button("tile", &content->gameObject(), {}, {100, 200}, &clicks));
        frame();
    }
    void drag(Vec2 from, Vec2 by, int steps) {
        Input::pointerDown(0, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            Input::pointerMove(0, from + by * (float(i) / steps));
            frame();
        }
        Input::pointerUp(0, from + by);
        frame();
    }
    ScrollView* scroll;
    RectTransform* content;
    std::vector<Button*> tiles;
    int clicks = 0;
    const Vec2 centre{270, 480};
};

TEST_F(ScrollViewTest, NormalizedPositionMapsToTheContentOffset) {
    EXPECT_FLOAT_EQ(content->rect().height, 2000);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1200);  // 2000 - 800: the last tile at the bottom
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 600);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    // Tiles are placed as the level lists centre them: anchored y is minus the tile's centre depth.
    EXPECT_FLOAT_EQ(tiles[3]->getComponent<RectTransform>()->anchoredPosition.y, -700);
    EXPECT_FLOAT_EQ(tiles[3]->getComponent<RectTransform>()->rect().width, 600);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAndIsNoClick) {
    // 100 pixels up is 200 canvas units.
    drag(centre, {0, 100}, 5);
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1.f + std::abs(scroll->velocity().y) / 30);
    EXPECT_EQ(clicks, 0);
    // Only tiles inside the view are hit: the view clips its content.
    scroll->stopMovement();
    scroll->setVerticalNormalizedPosition(1);
    frame();
    EXPECT_EQ(Widgets::raycast(centre + Vec2{0, 150})->name(), "tile");
    EXPECT_EQ(Widgets::raycast(centre + Vec2{0, 250}), nullptr);  // above the view: tile 0 is not there
    // A small wobble is still a tap (in the middle of the third tile).
    Vec2 tile = centre - Vec2{0, 50};
    Input::pointerDown(0, tile);
    frame();
    EXPECT_TRUE(tiles[2]->isPressed());
    Input::pointerMove(0, tile + Vec2{3, 4});
    frame();
    Input::pointerUp(0, tile + Vec2{3, 4});
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AFlickCoastsToAStopWithinTheEdges) {
    drag(centre, {0, 150}, 3);  // fast: 50 pixels a frame
    float released = content->anchoredPosition.y;
    EXPECT_GT(scroll->velocity().y, 1000);
    for (int i = 0; i < 30; ++i) frame();
    float coasted = content->anchoredPosition.y;
    EXPECT_GT(coasted, released + 50);
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(content->anchoredPosition.y, 1200);
    // Dragging past the top stops at the top.
    scroll->setVerticalNormalizedPosition(1);
    drag(centre, {0, -150}, 3);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheViewUnderTheMouse) {
    scroll->scrollSensitivity = 100;
    // Away from the view the wheel does nothing.
    Input::pointerMove(0, {20, 20});
    Input::scrollWheel({0, -2});
    frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    // Over it (over a tile, which is a button), two notches down, one back up, then far past the end.
    Input::pointerMove(0, centre);
    Input::scrollWheel({0, -2});
    frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
    Input::scrollWheel({0, 1});
    frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    Input::scrollWheel({0, -50});
    frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1200);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, CentreOnPutsAnItemMidViewAsFarAsTheEdgesAllow) {
    struct Case {
        int tile;
        float offset;  // of the content from the top
    } cases[] = {
        {0, 0},     // the first tiles cannot come lower than the top
        {1, 0},     // centre 300 deep, less than half the view
        {5, 700},   // centre 1100 deep, minus half the view
        {8, 1200},  // near the end: the content's bottom at the view's bottom
        {9, 1200},
    };
    for (const Case& c : cases) {
        scroll->centreOn(*tiles[static_cast<std::size_t>(c.tile)]->getComponent<RectTransform>());
        EXPECT_FLOAT_EQ(content->anchoredPosition.y, c.offset) << "tile " << c.tile;
    }
    // A list shorter than the view stays at its top.
    for (std::size_t i = 3; i < tiles.size(); ++i) GameObject::destroy(&tiles[i]->gameObject());
    frame();
    scroll->centreOn(*tiles[2]->getComponent<RectTransform>());
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}
