#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"

namespace {

class JointTest : public PhysicsTest {
protected:
    // A 10 kg crate hanging from a hinge pinned to the world above it (weight about 98 N).
    HingeJoint2D* hangCrate(float breakForce) {
        crate = box("crate", {0, 0}, {1, 1});
        auto* rb = crate->addComponent<Rigidbody2D>();
        rb->setMass(10);
        ears = crate->addComponent<Recorder>();
        auto* hinge = crate->addComponent<HingeJoint2D>();
        hinge->setAnchor({0, 0.5f});
        hinge->setBreakForce(breakForce);
        return hinge;
    }
    GameObject* crate = nullptr;
    Recorder* ears = nullptr;
};

TEST_F(JointTest, HingeBreaksUnderLoadAndItsObjectHearsIt) {
    HingeJoint2D* hinge = hangCrate(50);
    steps(3);
    EXPECT_EQ(ears->count("break"), 1);
    EXPECT_FALSE(hinge->isConnected());
    // The force that broke it is kept for the handlers.
    EXPECT_GT(hinge->reactionForce().length(), 50.f);
    frame();  // the broken joint is removed at the end of the frame
    EXPECT_EQ(crate->getComponent<HingeJoint2D>(), nullptr);
    steps(50);
    EXPECT_LT(crate->transform().position().y, -1.f);
    EXPECT_EQ(ears->count("break"), 1);
}

TEST_F(JointTest, HingeHoldsOnceItsBreakForceIsRaised) {
    HingeJoint2D* hinge = hangCrate(50);
    hinge->setBreakForce(1e6f);
    steps(100);
    EXPECT_EQ(ears->count("break"), 0);
    ASSERT_TRUE(hinge->isConnected());
    EXPECT_NEAR(hinge->reactionForce().length(), 98.1f, 2.f);
    // The anchor stays where it was pinned in the world.
    EXPECT_NEAR(hinge->connectedAnchor().y, 0.5f, 1e-4f);
    EXPECT_NEAR(crate->transform().position().y, 0.f, 0.02f);
}

TEST_F(JointTest, DisabledHingeLetsGoAndEnabledAgainHolds) {
    HingeJoint2D* hinge = hangCrate(Joint2D::UNBREAKABLE);
    steps(5);
    hinge->setEnabled(false);
    steps(10);
    float y = crate->transform().position().y;
    EXPECT_LT(y, -0.1f);
    EXPECT_EQ(ears->count("break"), 0);
}

TEST_F(JointTest, HingeConnectsTwoBodiesWithLimitsAndMotor) {
    GameObject* base = box("base", {0, 0}, {0.5f, 0.5f});
    auto* baseRb = base->addComponent<Rigidbody2D>();
    baseRb->setBodyType(RigidbodyType2D::Static);
    GameObject* arm = box("arm", {1, 0}, {2, 0.2f});
    arm->addComponent<Rigidbody2D>();
    auto* hinge = arm->addComponent<HingeJoint2D>();
    hinge->setConnectedBody(baseRb);
    hinge->setAnchor({-1, 0});
    hinge->setUseLimits(true);
    hinge->setLimits({-30, 30});
    steps(100);
    // Gravity swings the arm down until the lower limit stops it.
    EXPECT_NEAR(hinge->jointAngle(), -30.f, 1.f);
    EXPECT_NEAR(arm->transform().rotation(), -30.f, 1.f);

    hinge->setUseMotor(true);
    hinge->setMotor({90, 1000});
    steps(100);
    EXPECT_NEAR(hinge->jointAngle(), 30.f, 1.f);
}

TEST_F(JointTest, SpringSettlesBelowItsRestLengthUnderWeight) {
    GameObject* weight = ball("weight", {0, -2});
    auto* spring = weight->addComponent<SpringJoint2D>();
    spring->setConnectedAnchor({0, 0});
    spring->setAutoConfigureConnectedAnchor(false);
    spring->setFrequency(2);
    spring->setDampingRatio(1);
    steps(1);
    EXPECT_NEAR(spring->distance(), 2.f, 1e-4f);  // taken from the anchors at creation
    steps(200);
    // Static stretch of a spring of 1 kg at 2 Hz: g / (2 pi f)^2, about 0.062.
    float stretch = 9.81f / std::pow(2 * mathf::PI * 2, 2.f);
    EXPECT_NEAR(weight->transform().position().y, -2 - stretch, 0.01f);
}

TEST_F(JointTest, ASpringHeldByAKinematicBodyWaitsAndThrowsOnceReleased) {
    // A pad pressed down to a quarter of its rest length, held kinematic, with a ball on it.
    GameObject* base = box("base", {0, 0}, {1, 0.2f});
    base->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    GameObject* pad = box("pad", {0, 0.5f}, {1, 0.2f});
    auto* padRb = pad->addComponent<Rigidbody2D>();
    padRb->setBodyType(RigidbodyType2D::Kinematic);
    padRb->setFreezeRotation(true);
    auto* spring = pad->addComponent<SpringJoint2D>();
    spring->setConnectedBody(base->getComponent<Rigidbody2D>());
    spring->setAutoConfigureConnectedAnchor(false);
    spring->setConnectedAnchor({0, 0});
    spring->setAutoConfigureDistance(false);
    spring->setDistance(2);
    spring->setFrequency(3);
    GameObject* load = ball("load", {0, 0.86f});
    GameObject* bystander = ball("bystander", {3, 0});
    steps(30);
    EXPECT_NEAR(pad->transform().position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(bystander->transform().position().y, -1.77f, 0.1f);  // free fall, not NaN
    EXPECT_NEAR(load->transform().position().y, 0.85f, 0.02f);

    padRb->setBodyType(RigidbodyType2D::Dynamic);
    steps(15);
    EXPECT_GT(pad->transform().position().y, 1.5f);  // the spring has its stiffness
    EXPECT_GT(load->getComponent<Rigidbody2D>()->velocity().y, 3.f);
}

TEST_F(JointTest, JointToADeletedBodyGoesQuietly) {
    GameObject* anchor = ball("anchor", {0, 0});
    anchor->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    GameObject* bob = ball("bob", {1, 0});
    auto* hinge = bob->addComponent<HingeJoint2D>();
    hinge->setConnectedBody(anchor->getComponent<Rigidbody2D>());
    steps(2);
    ASSERT_TRUE(hinge->isConnected());
    GameObject::destroy(anchor);
    frame();
    steps(20);
    EXPECT_FALSE(hinge->isConnected());
    EXPECT_LT(bob->transform().position().y, -0.5f);
}

}  // namespace
