/*
 * Drives FailDetector_zone by calling isFail directly on a detector held as a plain fixture
 * member, not attached to a scene object. The tests set its fields (the height line, the boxes,
 * the kept props), move or destroy objects and ask again, so a verdict has to follow the current
 * state. The last test fills the same fields from level data and expects malformed entries to be
 * refused with an error that names the field.
 */
#include <gtest/gtest.h>

#include "game/levelplay/FailDetector_zone.h"
#include "game/levelplay/LevelFixture.h"
#include "platform/physics/Collider2D.h"

class FailDetectorZoneTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        makeGround();
        makeLevel();
        // Has to follow makeLevel, which creates the man; this detector belongs to no object, so
        // he is handed over here.
        d.man = man;
    }
    // A crate dropped at `at` onto the ground.
    Rigidbody2D* crate(Vec2 at) {
        auto* o = GameObject::create("crate");
        o->transform().setPosition(at);
        o->addComponent<BoxCollider2D>()->setSize({0.8f, 0.8f});
        return o->addComponent<Rigidbody2D>();
    }
    FailDetector_zone d;
};

TEST_F(FailDetectorZoneTest, TheManFallenToTheLineOrAtRestInABoxLoses) {
    play(3);
    ASSERT_FALSE(man->isMoving());
    const Vec2 head = man->head->transform().position();
    EXPECT_FALSE(d.isFail());
    // A line at exactly the link's height is already enough to lose.
    d.minY = man->link->transform().position().y;
    EXPECT_TRUE(d.isFail());
    // Switches the line off, so the results below depend on the boxes alone.
    d.minY = FailDetector_zone::NO_FLOOR;
    d.zones = {{nullptr, true, head + Vec2{2, -1}, head + Vec2{3, 1}}};
    EXPECT_FALSE(d.isFail());  // resting beside the box
    d.zones = {{nullptr, true, head - Vec2{0.5f, 0.5f}, head + Vec2{0.5f, 0.5f}}};
    EXPECT_TRUE(d.isFail());
}

TEST_F(FailDetectorZoneTest, ABodyLosesOnlyOnceItRestsInsideItsBox) {
    Rigidbody2D* rb = crate({3, 4});
    // The box reaches from y = -1 to 5 and the drop starts at y = 4, so the crate is inside it all
    // the way down and only its motion holds the loss back.
    d.zones = {{rb, false, {2.5f, -1}, {3.5f, 5}}};
    play(0.3);
    EXPECT_FALSE(d.isFail());  // still falling through the box
    play(2);
    EXPECT_TRUE(d.isFail());
    // The 0.8 crate rests with its centre near -0.6 on ground at -1. Its lower part still overlaps
    // the box, so it is the body's position that counts, not its outline.
    d.zones[0].max.y = -0.7f;  // the crate rests just above the box now
    EXPECT_FALSE(d.isFail());
    // Restored so that the missing body is the only reason left for the next result.
    d.zones[0].max.y = 5;
    GameObject::destroy(&rb->gameObject());
    frame();
    EXPECT_FALSE(d.isFail());  // a body that is gone rests nowhere
}

TEST_F(FailDetectorZoneTest, AKeptPropThatIsGoneOrOutOfViewLoses) {
    auto* balloon = GameObject::create("balloon");
    d.keep = {{balloon}};
    EXPECT_FALSE(d.isFail());
    // The camera's half-height is 8, so -8.1 is just below the view.
    balloon->transform().setPosition({0, -8.1f});
    EXPECT_TRUE(d.isFail());
    balloon->transform().setPosition({0, 0});
    balloon->setActive(false);
    EXPECT_TRUE(d.isFail());
    balloon->setActive(true);
    GameObject::destroy(balloon);
    frame();
    EXPECT_TRUE(d.isFail());
}

TEST_F(FailDetectorZoneTest, APropKeptUntilItsWorkIsDoneMayGoAfterwards) {
    auto* rock = GameObject::create("rock");
    auto* glass = GameObject::create("glass");
    // With the last field false, the rock is needed only while the glass is there.
    d.keep = {{rock, glass, false}};
    rock->transform().setPosition({0, -9});  // fallen away with the glass still whole
    EXPECT_TRUE(d.isFail());
    GameObject::destroy(glass);  // broken: the rock's work is done
    frame();
    EXPECT_FALSE(d.isFail());
}

TEST_F(FailDetectorZoneTest, ZonesReadFromLevelData) {
    auto roots = SceneLoader::build(Json::parse(R"([
        {"name": "crate", "components": [{"type": "Rigidbody2D"}]},
        {"name": "detector", "components": [{"type": "FailDetector_zone", "minY": -6, "zones": [
            {"body": "crate", "min": [-1, 0], "max": [1, 2]}, {"min": [2, -3], "max": [4, -1]}],
            "keep": ["crate", {"object": "crate", "until": "detector"}]}]}])"),
                                    "zones");
    auto* read = roots[1]->getComponent<FailDetector_zone>();
    ASSERT_EQ(read->zones.size(), 2u);
    EXPECT_EQ(read->zones[0].body.get(), roots[0]->getComponent<Rigidbody2D>());
    EXPECT_FALSE(read->zones[0].man);
    // A box that names no body is the man's.
    EXPECT_TRUE(read->zones[1].man);
    EXPECT_EQ(read->zones[1].max, (Vec2{4, -1}));
    EXPECT_EQ(read->minY, -6);
    ASSERT_EQ(read->keep.size(), 2u);
    EXPECT_TRUE(read->keep[0].always);
    EXPECT_EQ(read->keep[1].until.get(), roots[1]);

    // In order: no max, a min beyond max in x, an array in place of an object, an unknown body, a
    // kept object without its until, and a bare number.
    for (const char* field :
         {R"("zones": [{"min": [0, 0]}])", R"("zones": [{"min": [1, 0], "max": [0, 1]}])",
          R"("zones": [[0, 0, 1, 1]])", R"("zones": [{"body": "nowhere", "min": [0, 0], "max": [1, 1]}])",
          R"("keep": [{"object": "d"}])", R"("keep": [3])"}) {
        SCOPED_TRACE(field);
        std::string scene =
            std::string(R"([{"name": "d", "components": [{"type": "FailDetector_zone", )") + field + "}]}]";
        try {
            SceneLoader::build(Json::parse(scene), "bad");
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            std::string name = std::string(field).substr(1, 4);  // "zone" or "keep"
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}
