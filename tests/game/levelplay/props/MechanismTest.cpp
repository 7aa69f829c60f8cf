/*
 * Checks props that wait for something before they act: a tap on one particular prop, a body
 * entering an area, or a certain velocity. Held bodies start kinematic, and their release is read
 * from the change to Dynamic. Beside each trigger that works, the tests try one that must not,
 * such as another prop, an untagged body or a slow throw. A last test covers a strip of tiles that
 * wraps round as it shifts.
 */
#include <gtest/gtest.h>

#include "PropsTestSupport.h"
#include "game/levelplay/props/Adhesive.h"
#include "game/levelplay/props/AdhesiveTrigger.h"
#include "game/levelplay/props/CRotate.h"
#include "game/levelplay/props/CatapultSound.h"
#include "game/levelplay/props/ClickDismiss.h"
#include "game/levelplay/props/SetDynamic.h"
#include "game/levelplay/props/SpriteCycle.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class MechanismTest : public PropsTest {
protected:
    // These tests use the game's own prefabs and sprites, so the root chosen by the base
    // constructor is replaced.
    MechanismTest() { Resources::setRoot(DOUSE_DEFAULT_DATA_ROOT); }

    Rigidbody2D* heldBody(const std::string& name, Vec2 at) {
        GameObject* o = box(name, at, {0.5f, 0.5f});
        auto* rb = o->addComponent<Rigidbody2D>();
        // A kinematic body is not moved by gravity, so it hangs in place until a mechanism makes
        // it Dynamic.
        rb->setBodyType(RigidbodyType2D::Kinematic);
        return rb;
    }
};

TEST_F(MechanismTest, TapStartedMechanismsReactOnlyToTheirOwnTrigger) {
    GameObject::create("ClickDismiss")->addComponent<ClickDismiss>();
    GameObject* rotator = SceneLoader::instantiate("Prefabs/Props/Rotator", Vec2(0, 3));
    GameObject* other = box("other", {-3, -3}, {1, 1}, Constants::Tag::Tag_Clickable);
    GameObject* release = box("release", {3, -3}, {1, 1}, Constants::Tag::Tag_Clickable);
    Rigidbody2D* held = heldBody("held", {3, 0});
    held->gameObject().addComponent<AdhesiveTrigger>()->trigger = release;
    Rigidbody2D* never = heldBody("never", {-3, 0});
    // Its trigger stays unset; no tap may count as a match for that.
    never->gameObject().addComponent<AdhesiveTrigger>();
    frame();

    tap({-3, -3});
    EXPECT_FALSE(other->activeSelf());
    GameObject* bar = rotator->findChild("bar");
    EXPECT_FALSE(bar->getComponent<CRotate>()->enabled());
    EXPECT_TRUE(held->isKinematic());

    tap(rotator->findChild("button")->transform().position());
    EXPECT_TRUE(bar->getComponent<CRotate>()->enabled());
    runFor(0.5);
    // About 45 degrees in half a second is 90 a second, or 1.5 a frame at 60 frames a second, so
    // the tolerance of 2 allows for one frame.
    EXPECT_NEAR(bar->transform().localRotation(), -45, 2);

    tap({3, -3});
    EXPECT_EQ(held->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(never->isKinematic());
}

TEST_F(MechanismTest, OnlyATriggerDynamicBodyOrANamedTriggerReleasesAHeldBody) {
    struct Case {
        const char* tag;
        bool named;
        bool released;
    };
    // The tag alone releases the body, being named alone does too, and with neither it stays held.
    for (Case c : {Case{Constants::Tag::Tag_Trigger_dynamic, false, true}, Case{"Untagged", true, true},
                   Case{"Untagged", false, false}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.named ? " named" : ""));
        GameObject* area = box("area", {0, 0}, {2, 0.5f}, "Untagged", true);
        auto* release = area->addComponent<SetDynamic>();
        release->rb = heldBody("held", {4, 0});
        GameObject* falling = ball("falling", {0, 1.5f}, c.tag);
        if (c.named) release->trigger = {falling};
        // The ball's lower edge starts at 1.25 and the area's top is at 0.25, so it has one unit
        // to fall in this time.
        runFor(0.6);
        EXPECT_EQ(release->rb->bodyType() == RigidbodyType2D::Dynamic, c.released);
        // The next round makes objects with the same names in the same places, so these are
        // cleared first.
        for (GameObject* o : {area, &release->rb->gameObject(), falling}) GameObject::destroy(o);
        frame();
    }
}

TEST_F(MechanismTest, GlueAndADynamicBodyInItsAreaPullEachOtherTogether) {
    GameObject* glue = ball("glue", {0, 0});
    glue->getComponent<Rigidbody2D>()->setGravityScale(0);
    // This second, larger collider is the glue's area; it reaches 2 units, so the crate at 1.5 is
    // inside from the start.
    auto* area = glue->addComponent<CircleCollider2D>();
    area->setRadius(2);
    area->setIsTrigger(true);
    glue->addComponent<Adhesive>()->force = 5;
    GameObject* crate = floating(ball("crate", {1.5f, 0}));
    runFor(0.3);
    // The pull works both ways: the crate moves left and the glue moves right.
    EXPECT_LT(crate->getComponent<Rigidbody2D>()->velocity().x, -0.5f);
    EXPECT_GT(glue->getComponent<Rigidbody2D>()->velocity().x, 0.5f);
}

TEST_F(MechanismTest, TheCatapultCueWaitsForAFastThrowUpwards) {
    GameObject* arm = floating(ball("arm", {0, 0}));
    auto* cue = arm->addComponent<CatapultSound>();
    auto* rb = arm->getComponent<Rigidbody2D>();
    frame();
    rb->setVelocity({0, -20});  // falling, however fast
    frame();
    EXPECT_FALSE(cue->soundPlayed);
    rb->setVelocity({3, 3});  // upwards, slower than soundSpeed
    frame();
    EXPECT_FALSE(cue->soundPlayed);
    // The speed goes from about 4.24 to 5.83 and its upward part from 3 to 5, enough to pass
    // soundSpeed.
    rb->setVelocity({3, 5});
    frame();
    EXPECT_TRUE(cue->soundPlayed);
}

TEST_F(MechanismTest, AStripWrapsItsTilesRoundAndIgnoresRenderersWithoutArt) {
    const Sprite* art = Sprite::load("Sprites/Props/stone");  // one unit wide
    ASSERT_TRUE(art);
    GameObject* strip = GameObject::create("strip");
    auto* cycle = strip->addComponent<SpriteCycle>();
    std::vector<SpriteRenderer*> tiles;
    for (int i = 0; i < 3; ++i) {
        GameObject* t = GameObject::create("tile", strip);
        tiles.push_back(t->addComponent<SpriteRenderer>());
        tiles.back()->sprite = art;
        cycle->spriteRenderers.push_back(tiles.back());
    }
    GameObject* blank = GameObject::create("blank", strip);
    // Placed away from the strip, so that any move by the cycle would show.
    blank->transform().setLocalPosition({7, 7});
    cycle->spriteRenderers.push_back(blank->addComponent<SpriteRenderer>());

    // The tiles are laid at 0, 1 and 2 before the shift. The first lands on -1.25 and wraps by the
    // total of 3 to 1.75; the second, at 1 - 1.25 = -0.25, is not far enough out to wrap.
    cycle->setPosition(-1.25f);
    EXPECT_FLOAT_EQ(cycle->totalWidth, 3);
    // Shifted 1.25 left: the first tile has wrapped round to the far end.
    EXPECT_FLOAT_EQ(tiles[0]->transform().localPosition().x, 1.75f);
    EXPECT_FLOAT_EQ(tiles[1]->transform().localPosition().x, -0.25f);
    EXPECT_FLOAT_EQ(tiles[2]->transform().localPosition().x, 0.75f);
    EXPECT_EQ(blank->transform().localPosition(), Vec2(7, 7));
}

}  // namespace
