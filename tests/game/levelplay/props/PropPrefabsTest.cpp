/*
 * Loads the game's own prop prefabs to check that the data fits the code. One test goes through
 * the whole folder, so a newly added prefab is covered without a change here. The other wires a
 * hair dryer to its button and watches its air push a crate.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PropsTestSupport.h"
#include "game/levelplay/props/ClickDismiss.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace {

class PropPrefabsTest : public PropsTest {
protected:
    PropPrefabsTest() { Resources::setRoot(DOUSE_DEFAULT_DATA_ROOT); }
};

TEST_F(PropPrefabsTest, EveryPropTemplateLoadsDrawsItsArtAndRuns) {
    const auto dir = std::filesystem::path(DOUSE_DEFAULT_DATA_ROOT) / "Prefabs/Props";
    int loaded = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string path = "Prefabs/Props/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        GameObject* prop = SceneLoader::instantiate(path, Vec2(0, 0));
        ASSERT_TRUE(prop);
        for (SpriteRenderer* r : prop->getComponentsInChildren<SpriteRenderer>(true)) {
            ASSERT_TRUE(r->sprite) << r->gameObject().path();
            // A sprite object alone does not prove that its image has any pixels, so the width is
            // checked as well.
            EXPECT_GT(r->sprite->bitmap().width(), 0) << r->gameObject().path();
        }
        ++loaded;
    }
    // An empty folder would pass the loop without a single check; this lower bound catches that.
    EXPECT_GE(loaded, 25);
    // The props are all still in the scene at the same spot, so they run together for these two
    // seconds.
    runFor(2);
}

TEST_F(PropPrefabsTest, AHairDryerBlowsOnlyWhenItsOwnButtonIsTapped) {
    GameObject::create("ClickDismiss")->addComponent<ClickDismiss>();
    GameObject* dryer = SceneLoader::instantiate("Prefabs/Props/HairDryer", Vec2(-2, 0));
    GameObject* block = SceneLoader::instantiate("Prefabs/Props/Block", Vec2(2, 3));
    GameObject* crate = SceneLoader::instantiate("Prefabs/Props/Crate", Vec2(0.7f, 0.07f));
    // Without gravity the crate stays level with the dryer, and its sideways speed can come from
    // the blowing.
    crate->getComponent<Rigidbody2D>()->setGravityScale(0);
    frame();
    // Another clickable prop goes first, to show that a dismissal as such does not start the
    // dryer.
    tap(block->transform().position());
    EXPECT_FALSE(block->activeSelf());
    EXPECT_FALSE(dryer->findChild("effect")->activeSelf());

    GameObject* button = dryer->findChild("button");
    tap(button->transform().position());
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(dryer->findChild("effect")->activeSelf());
    EXPECT_TRUE(dryer->findChild("particle")->activeSelf());
    runFor(0.5);
    EXPECT_GT(crate->getComponent<Rigidbody2D>()->velocity().x, 0.5f);
}

}  // namespace
