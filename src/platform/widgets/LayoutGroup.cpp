/*
 * Works out where a group's active children go and writes that into their RectTransforms. Each
 * layout() collects the children, adds up the space they need, lets fit() settle the group's
 * height and then calls put() for each child. Offsets are measured right and down from the
 * upper-left corner; put() turns them into anchoredPosition, whose y points up.
 */
#include "platform/widgets/LayoutGroup.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(VerticalLayoutGroup);
REGISTER_COMPONENT(GridLayoutGroup);

std::vector<RectTransform*> LayoutGroup::children() const {
    std::vector<RectTransform*> out;
    const GameObject& o = gameObject();
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        GameObject* c = o.child(i);
        if (!c->activeSelf() || c->isDestroying()) continue;
        if (auto* rt = c->getComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

// Stores the pivot's place, not the corner's: topLeft {10, 20}, size {100, 40} and a centred pivot
// give anchoredPosition {60, -40}.
void LayoutGroup::put(RectTransform& child, Vec2 topLeft, Vec2 size) {
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {topLeft.x + child.pivot.x * size.x,
                              -(topLeft.y + (1 - child.pivot.y) * size.y)};
}

float LayoutGroup::fit(float height) {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return 0;
    if (fitHeight) {
        Rect parent = layoutFrameOf(gameObject()).rect;
        // Stretched anchors already supply part of the height: 500 wanted in a 600-high parent
        // with anchors 0.5 apart leaves a sizeDelta of 200.
        rt->sizeDelta.y = height - parent.height * (rt->anchorMax.y - rt->anchorMin.y);
    }
    return rt->rect().height;
}

void VerticalLayoutGroup::layout() {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    auto items = children();
    float width = rt->rect().width - paddingLeft - paddingRight;
    float total = paddingTop + paddingBottom;
    for (std::size_t i = 0; i < items.size(); ++i) total += items[i]->rect().height + (i ? spacing : 0);
    float height = fit(total);
    Vec2 align = anchorFraction(childAlignment);
    // Only spare height is shared out by the alignment; content taller than the group starts at
    // the top padding and runs out below.
    float y = paddingTop + std::max(0.f, height - total) * (1 - align.y);
    for (RectTransform* c : items) {
        Rect r = c->rect();
        float w = childControlWidth ? width : r.width;
        put(*c, {paddingLeft + (width - w) * align.x, y}, {w, r.height});
        y += r.height + spacing;
    }
}

int GridLayoutGroup::columnCount() const {
    if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
    auto* rt = getComponent<RectTransform>();
    float width = rt ? rt->rect().width - paddingLeft - paddingRight : 0;
    // The last cell needs no gap, hence the added spacing: width 320, cells of 100 and gaps of 10
    // give 330 / 110 = 3. The small term keeps rounding error from losing a column that fits
    // exactly.
    return std::max(1, int(std::floor((width + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
}

void GridLayoutGroup::layout() {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    auto items = children();
    int count = int(items.size());
    // Capped at the child count, so a single short row is aligned by the width it really fills.
    int columns = std::min(columnCount(), std::max(1, count));
    // Rounds up: 7 children in 3 columns make 3 rows, and no children make 0.
    int rows = (count + columns - 1) / std::max(1, columns);
    Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x,
               rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
    float height = fit(paddingTop + paddingBottom + block.y);
    float width = rt->rect().width - paddingLeft - paddingRight;
    Vec2 align = anchorFraction(childAlignment);
    Vec2 origin{paddingLeft + (width - block.x) * align.x,
                paddingTop + std::max(0.f, height - paddingTop - paddingBottom - block.y) * (1 - align.y)};
    for (int i = 0; i < count; ++i) {
        int col = i % columns, row = i / columns;
        put(*items[i], origin + Vec2{col * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)},
            cellSize);
    }
}
