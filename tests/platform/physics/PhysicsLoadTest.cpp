/*
 * Loads physics objects from JSON and checks both the values read and how the resulting bodies
 * behave once stepped. The fixture writes a material file into a temporary folder and points the
 * resource root there, so scene data can refer to it by name. The cases cover a full scene, a
 * cloned hierarchy with a joint inside it, and material values that must make the load throw.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PhysicsTestSupport.h"
#include "platform/data/Instantiate.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"

namespace {

// A pendulum written as scene data: a static pivot, a bob on a hinge to it, a bouncy ball whose
// material is a shared resource.
const char* SCENE = R"([
  {"name": "pivot", "position": [0, 2], "components": [
     {"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true}]},
  {"name": "bob", "position": [1, 2], "components": [
     {"type": "Rigidbody2D", "mass": 2, "angularDrag": 0.5},
     {"type": "BoxCollider2D", "size": [0.4, 0.4], "offset": [0.1, 0],
      "sharedMaterial": {"friction": 0.1, "bounciness": 0.2}},
     {"type": "HingeJoint2D", "connectedBody": "pivot", "anchor": [-1, 0], "breakForce": 500,
      "useLimits": true, "limits": [-90, 90], "motor": {"motorSpeed": 10}}]},
  {"name": "ball", "position": [5, 2], "components": [
     {"type": "Rigidbody2D", "sharedMaterial": "Materials/Bouncy"},
     {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [1, 1], [0.5, 0.4], [0, 1]]}]}
])";

class PhysicsLoadTest : public PhysicsTest {
protected:
    void SetUp() override {
        previousRoot_ = Resources::root();
        // One folder per process: ctest runs the cases side by side.
        dir_ = std::filesystem::temp_directory_path() / ("douse-physics-load-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Materials");
        // The file has to exist before a scene names "Materials/Bouncy", which is resolved against
        // the root set next.
        std::ofstream(dir_ / "Materials/Bouncy.json") << R"({"friction": 0.3, "bounciness": 0.9})";
        Resources::setRoot(dir_);
        // The cache outlives a single test, so it is emptied here and again in TearDown; otherwise
        // a material loaded under another root could be handed out.
        Resources::clearCache();
    }
    void TearDown() override {
        // The earlier root is put back before the folder is deleted, so the resource root does not
        // go on naming a removed directory.
        Resources::setRoot(previousRoot_);
        Resources::clearCache();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path previousRoot_, dir_;
};

TEST_F(PhysicsLoadTest, SceneDataBuildsTheWorld) {
    // Roots come back in the order of the data: 0 is the pivot, 1 the bob, 2 the ball.
    auto roots = SceneLoader::build(Json::parse(SCENE), "pendulum");
    GameObject* bob = roots[1];
    auto* rb = bob->getComponent<Rigidbody2D>();
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.5f);
    auto* collider = bob->getComponent<BoxCollider2D>();
    EXPECT_FLOAT_EQ(collider->effectiveMaterial().friction, 0.1f);
    // The bob's x of 1 plus the collider's offset of 0.1.
    EXPECT_NEAR(collider->bounds().center().x, 1.1f, 1e-4f);
    auto* hinge = bob->getComponent<HingeJoint2D>();
    // The scene gives the connected body as the name "pivot"; loading must turn that into the body
    // of the object built alongside.
    EXPECT_EQ(hinge->connectedBody(), roots[0]->getComponent<Rigidbody2D>());
    EXPECT_FLOAT_EQ(hinge->limits().min, -90);
    EXPECT_FLOAT_EQ(hinge->motor().maxMotorTorque, 10000);  // left out: the default
    EXPECT_TRUE(roots[0]->getComponent<Collider2D>()->isTrigger());

    auto* ball = roots[2]->getComponent<Rigidbody2D>();
    ASSERT_TRUE(ball->sharedMaterial());
    EXPECT_EQ(ball->sharedMaterial()->name, "Materials/Bouncy");
    // The ball's collider names no material of its own, so the one on its body applies.
    EXPECT_FLOAT_EQ(roots[2]->getComponent<Collider2D>()->effectiveMaterial().bounciness, 0.9f);
    // The concave outline is split, and the notch is not part of the shape.
    EXPECT_TRUE(Physics2D::overlapPoint({5.9f, 2.2f}));
    // With the ball at (5, 2) this is (0.5, 0.8) in its own space, above the inward corner at
    // (0.5, 0.4). The point before it is (0.9, 0.2), inside the solid part.
    EXPECT_FALSE(Physics2D::overlapPoint({5.5f, 2.8f}));

    steps(50);
    // The bob swings down on its hinge, keeping its distance from the pivot.
    EXPECT_LT(bob->transform().position().y, 1.5f);
    // The anchor (-1, 0) puts the hinge on the pivot at (0, 2), one unit from the bob, and a rigid
    // hinge keeps that radius throughout the swing.
    EXPECT_NEAR(Vec2::distance(bob->transform().position(), {0, 2}), 1.f, 0.02f);
}

TEST_F(PhysicsLoadTest, ClonedPendulumHangsFromItsOwnPivot) {
    auto roots = SceneLoader::build(Json::parse(R"([{"name": "rig", "children": [
        {"name": "pivot", "components": [{"type": "Rigidbody2D", "bodyType": "Static"}]},
        {"name": "bob", "position": [1, 0], "components": [
           {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.2},
           {"type": "HingeJoint2D", "connectedBody": "rig/pivot"}]}]}])"),
                                    "rig");
    GameObject* copy = instantiate(*roots[0], Vec2{10, 0});
    auto* hinge = copy->findChild("bob")->getComponent<HingeJoint2D>();
    // A reference to an object inside the copied tree must lead to its counterpart in the copy.
    // Comparing the pointers shows that the hinge no longer means the source's pivot.
    EXPECT_EQ(hinge->connectedBody(), copy->findChild("pivot")->getComponent<Rigidbody2D>());
    steps(50);
    // The copy is placed at (10, 0), so its bob starts at (11, 0), one unit from its own pivot.
    EXPECT_NEAR(Vec2::distance(copy->findChild("bob")->transform().position(), {10, 0}), 1.f, 0.02f);
}

TEST_F(PhysicsLoadTest, BadMaterialStopsTheLoad) {
    // In turn: a resource that does not exist, text where a number belongs, an unknown key, and a
    // bare number in place of a name or an object. Each is raw JSON spliced into the scene text,
    // which is why the first keeps its quotes.
    for (const char* material :
         {R"("Materials/Missing")", R"({"friction": "high"})", R"({"slipperiness": 1})", "3"}) {
        SCOPED_TRACE(material);
        std::string scene =
            std::string(R"([{"name": "x", "components": [{"type": "BoxCollider2D", "sharedMaterial": )") +
            material + "}]}]";
        EXPECT_THROW(SceneLoader::build(Json::parse(scene), "bad"), LoadError);
    }
}

}  // namespace
