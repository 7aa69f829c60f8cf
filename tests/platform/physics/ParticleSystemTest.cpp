#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/render/ParticleSystem.h"

namespace {

class ParticleSystemTest : public PhysicsTest {
protected:
    // A shower at (0, 3) pouring straight down at 5 units/s.
    ParticleSystem* shower(const std::string& name = "rain") {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition({0, 3});
        o->transform().setRotation(180);
        auto* ps = o->addComponent<ParticleSystem>();
        ps->shapeAngle = 0;
        ps->shapeRadius = 0;
        ps->startSpeed = {5, 5};
        ps->startLifetime = {2, 2};
        ps->rateOverTime = 50;
        ps->collision = true;
        return ps;
    }
};

TEST_F(ParticleSystemTest, ParticleHittingAColliderNamesTheSystem) {
    GameObject* head = box("head", {0, 0}, {1, 1});
    auto* ears = head->addComponent<Recorder>();
    GameObject* bystander = box("bystander", {3, 0}, {1, 1});
    auto* bystanderEars = bystander->addComponent<Recorder>();
    ParticleSystem* ps = shower();

    steps(20);  // the first particles need 2.5 / 5 = 0.5 s to arrive
    EXPECT_EQ(ears->count("particle:rain"), 0);
    steps(10);
    int hits = ears->count("particle:rain");
    EXPECT_GE(hits, 1);
    EXPECT_LE(hits, 10);  // one notification per step, however many particles hit
    EXPECT_TRUE(bystanderEars->heard.empty());
    // Hits kill by default: nothing gets below the head's top.
    for (const Particle& p : ps->particles()) EXPECT_GT(p.position.y, 0.49f);
}

TEST_F(ParticleSystemTest, BouncingParticlesComeBackUpSlowed) {
    box("floor", {0, 0}, {4, 1});
    ParticleSystem* ps = shower();
    ps->lifetimeLoss = 0;
    ps->bounce = 1;
    ps->dampen = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 1}};
    ps->stop(true);
    ps->play();
    steps(30);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].velocity.y, 2.5f, 1e-3f);
    EXPECT_GT(ps->particles()[0].position.y, 0.5f);
}

TEST_F(ParticleSystemTest, EmissionRateBurstsDurationAndCap) {
    ParticleSystem* ps = shower();
    ps->collision = false;
    ps->rateOverTime = 10;
    ps->bursts = {{0, 5}, {0.5f, 20}};
    ps->duration = 1;
    ps->looping = false;
    ps->maxParticles = 22;
    ps->stop(true);
    ps->play();
    steps(10);  // 0.2 s: the first burst and two from the rate
    EXPECT_EQ(ps->particleCount(), 7);
    steps(20);  // the second burst fills up to the cap
    EXPECT_EQ(ps->particleCount(), 22);
    EXPECT_TRUE(ps->isEmitting());
    steps(30);  // the cycle is over: no more emission, particles still alive
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    steps(100);  // lifetime 2 s: all gone
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, SimulatedByHandWhilePausedAndSameEveryRun) {
    auto positions = [](const ParticleSystem& ps) {
        std::vector<float> out;
        for (auto& p : ps.particles()) out.insert(out.end(), {p.position.x, p.position.y});
        return out;
    };
    GameObject* head = box("head", {0, 0}, {1, 1});
    auto* ears = head->addComponent<Recorder>();
    ParticleSystem* ps = shower();
    ps->shapeAngle = 20;
    ps->shapeRadius = 0.3f;
    ps->startSpeed = {4, 6};

    // With the time scale at 0 no physics step runs; simulate moves the particles on and the
    // hits are heard at once.
    Time::setTimeScale(0);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->simulate(1);
    EXPECT_GT(ps->particleCount(), 10);
    EXPECT_GE(ears->count("particle:rain"), 1);

    ParticleSystem* twin = shower("rain");
    twin->gameObject().setName("rain");
    twin->shapeAngle = 20;
    twin->shapeRadius = 0.3f;
    twin->startSpeed = {4, 6};
    twin->stop(true);
    ps->stop(true);
    twin->play();
    ps->play();
    twin->simulate(0.7f);
    ps->simulate(0.7f);
    EXPECT_EQ(positions(*ps), positions(*twin));
}

TEST_F(ParticleSystemTest, LocalSpaceParticlesFollowTheirObject) {
    ParticleSystem* ps = shower();
    ps->collision = false;
    ps->simulationSpace = ParticleSimulationSpace::Local;
    steps(5);
    ASSERT_GT(ps->particleCount(), 0);
    Vec2 before = ps->particles()[0].position;
    ps->transform().translate({2, 0});
    steps(1);
    EXPECT_NEAR(ps->particles()[0].position.x, before.x + 2, 1e-4f);

    ps->simulationSpace = ParticleSimulationSpace::World;
    before = ps->particles()[0].position;
    ps->transform().translate({2, 0});
    steps(1);
    EXPECT_NEAR(ps->particles()[0].position.x, before.x, 1e-4f);
}

}  // namespace
