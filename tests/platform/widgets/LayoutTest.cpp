#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/WidgetTestSupport.h"
#include "platform/widgets/Widgets.h"
#include "support/EngineFixture.h"

class LayoutTest : public EngineFixture {};

TEST_F(LayoutTest, GridPlacesCellsInRowsFromTheUpperLeft) {
    auto* ui = canvas("UI");
    auto* area = widget("grid", &ui->gameObject(), {0, 0}, {1000, 100});
    auto* grid = area->gameObject().addComponent<GridLayoutGroup>();
    grid->cellSize = {300, 200};
    grid->spacing = {20, 10};
    grid->fitHeight = true;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(widget("cell", &area->gameObject(), {}, {50, 50}));
    cells[6]->gameObject().setActive(false);  // inactive cells take no place
    Widgets::updateLayout();

    // Flexible: as many 300-wide columns with 20 between as fit in 1000: three; six cells, two rows.
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_FLOAT_EQ(area->rect().height, 410);
    EXPECT_EQ(cells[4]->anchoredPosition, Vec2(320 + 150, -(210 + 100)));
    EXPECT_EQ(cells[4]->rect().size(), Vec2(300, 200));
    EXPECT_EQ(cells[0]->anchorMin, Vec2(0, 1));

    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    Widgets::updateLayout();
    EXPECT_FLOAT_EQ(area->rect().height, 620);
    // Two columns (620 wide) centred in 1000: 190 in from the left.
    EXPECT_EQ(cells[3]->anchoredPosition, Vec2(190 + 320 + 150, -(210 + 100)));
}

TEST_F(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    auto* ui = canvas("UI");
    // Stretched across the top with 50 in from each side, 300 high, hanging from the top edge.
    auto* bar = widget("bar", &ui->gameObject(), {0, 0}, {0, 0});
    bar->anchorMin = {0, 1};
    bar->anchorMax = {1, 1};
    bar->pivot = {0.5f, 1};
    bar->setOffsetMin({50, -300});
    bar->setOffsetMax({-50, 0});
    EXPECT_EQ(bar->rect().size(), Vec2(980, 300));
    EXPECT_EQ(bar->sizeDelta, Vec2(-100, 300));
    EXPECT_EQ(bar->anchoredPosition, Vec2(0, 0));
    Affine2D toCanvas = bar->localToCanvas();
    EXPECT_EQ(toCanvas.apply({0, 0}), Vec2(540, 1920));
    // The canvas follows the screen: at 1080×1920 one canvas unit is one pixel.
    EXPECT_EQ(bar->localToScreenPoint({0, 0}), Vec2(270, 960));
    Screen::setHeadlessSize(1080, 1920);
    EXPECT_EQ(bar->localToScreenPoint({0, 0}), Vec2(540, 1920));
}
