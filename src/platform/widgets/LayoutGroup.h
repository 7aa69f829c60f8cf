#pragma once
// Layout groups place their active children (those with a RectTransform) inside their own
// rectangle, top to bottom, as Unity's do: each child is anchored at the group's upper left and
// its anchoredPosition and size are set. With `fitHeight` the group's own height grows or shrinks
// to what it holds (for the content of a scroll view). Groups are laid out at the start of every
// frame and before drawing, so children added in a frame are in place by the next.
#include "platform/core/Component.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

class LayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitHeight = false;

    virtual void layout() = 0;

    template <class F>
    static void reflect(F& f) {
        f.field("paddingLeft", &LayoutGroup::paddingLeft);
        f.field("paddingRight", &LayoutGroup::paddingRight);
        f.field("paddingTop", &LayoutGroup::paddingTop);
        f.field("paddingBottom", &LayoutGroup::paddingBottom);
        f.field("childAlignment", &LayoutGroup::childAlignment);
        f.field("fitHeight", &LayoutGroup::fitHeight);
    }

protected:
    std::vector<RectTransform*> children() const;
    // Puts a child's upper-left corner at `topLeft` (offsets right and down from the group's
    // upper-left corner) with `size`.
    static void put(RectTransform& child, Vec2 topLeft, Vec2 size);
    // Sets the group's height to `height` when fitting, and returns the height to lay out in.
    float fit(float height);
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Stretch every child to the group's width (less padding); else each keeps its own width.
    bool childControlWidth = false;

    void layout() override;

    template <class F>
    static void reflect(F& f) {
        LayoutGroup::reflect(f);
        f.field("spacing", &VerticalLayoutGroup::spacing);
        f.field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
    }
};

enum class GridConstraint { Flexible, FixedColumnCount };
inline const EnumNameList<GridConstraint>& enumNames(GridConstraint) {
    static const EnumNameList<GridConstraint> n{{"Flexible", GridConstraint::Flexible},
                                                {"FixedColumnCount", GridConstraint::FixedColumnCount}};
    return n;
}

// Cells of `cellSize` in rows from the upper left; as many columns as fit, or `constraintCount`.
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    int columnCount() const;
    void layout() override;

    template <class F>
    static void reflect(F& f) {
        LayoutGroup::reflect(f);
        f.field("cellSize", &GridLayoutGroup::cellSize);
        f.field("spacing", &GridLayoutGroup::spacing);
        f.field("constraint", &GridLayoutGroup::constraint);
        f.field("constraintCount", &GridLayoutGroup::constraintCount);
    }
};
