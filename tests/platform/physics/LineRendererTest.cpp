/*
 * Checks where a line's points land in the world and which draw calls it makes, by drawing into a
 * list that records instead of rendering. A line of even width comes out as one polyline, a
 * tapering one as polygons.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "support/EngineFixture.h"

namespace {

// Keeps the points, colours and widths it is handed, in call order, and ignores sprites and
// circles.
class RecordingList : public DrawList {
public:
    void sprite(const Sprite&, const Vec2[4], Color, const Vec2[4]) override {}
    void polygon(const std::vector<Vec2>& points, Color color) override {
        polygons.push_back(points);
        colors.push_back(color);
    }
    void circle(Vec2, float, Color) override {}
    void polyline(const std::vector<Vec2>& points, float width, Color) override {
        lines.push_back(points);
        widths.push_back(width);
    }
    std::vector<std::vector<Vec2>> polygons, lines;
    std::vector<Color> colors;
    std::vector<float> widths;
};

using LineRendererTest = EngineFixture;

TEST_F(LineRendererTest, LocalPointsFollowTheObjectAndTaperAlongTheLength) {
    GameObject* o = GameObject::create("rope");
    o->transform().setPosition({1, 1});
    auto* line = o->addComponent<LineRenderer>();
    line->setPosition(1, {2, 0});  // grows to two points
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->worldPositions()[1], Vec2(2, 0));

    // The same stored points are now offsets from the object at (1, 1), so (2, 0) becomes (3, 1).
    line->useWorldSpace = false;
    EXPECT_EQ(line->worldPositions()[0], Vec2(1, 1));
    EXPECT_EQ(line->worldPositions()[1], Vec2(3, 1));

    RecordingList plain;
    line->setWidth(0.2f);
    line->draw(plain);
    ASSERT_EQ(plain.lines.size(), 1u);
    EXPECT_FLOAT_EQ(plain.widths[0], 0.2f);

    // Tapering from 0.4 to 0: one quad per segment, half as wide at the middle point.
    line->setPositionCount(3);
    line->positions = {{0, 0}, {1, 0}, {2, 0}};
    line->startWidth = 0.4f;
    line->endWidth = 0;
    line->startColor = Color::white();
    line->endColor = Color::clear();
    RecordingList tapered;
    line->draw(tapered);
    ASSERT_EQ(tapered.polygons.size(), 2u);
    // The object sits at y = 1 and the edge lies half a width away: 0.4 / 2 = 0.2 at the start,
    // 0.2 / 2 = 0.1 at the middle.
    EXPECT_NEAR(tapered.polygons[0][0].y, 1 - 0.2f, 1e-5f);
    EXPECT_NEAR(tapered.polygons[0][1].y, 1 - 0.1f, 1e-5f);
    // Each quad has one colour, the mean of its ends: alpha runs 1, 0.5, 0, giving 0.75 and 0.25.
    EXPECT_NEAR(tapered.colors[0].a, 0.75f, 1e-5f);
    EXPECT_NEAR(tapered.colors[1].a, 0.25f, 1e-5f);
}

}  // namespace
