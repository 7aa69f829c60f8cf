// A level-sized world (100 bodies, 20 hinge joints, 500 colliding particles) stepped through the
// engine's physics layer and the same world stepped through raw Box2D, to see what the layer
// (transform sync, notifications, particle bookkeeping) costs on top of the raw step.
// Each iteration builds the world afresh (untimed) and times its first RUN steps, while the
// bodies fall and pile up; "step" is the time of one step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ProcessValues.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"

namespace {
// Both benchmarks build from these constants and the three helpers below, so a change here alters
// the two worlds alike and their step times stay comparable.
constexpr int BODIES = 100;
// A ceiling for jointed(), which picks bodies 1, 6, 11 and so on up to 96. For those, i / 5 runs
// from 0 to 19, so 100 bodies give exactly these 20 joints; fewer bodies would give fewer.
constexpr int JOINTS = 20;
constexpr int PARTICLES = 500;
constexpr float STEP = Time::FIXED_DELTA_TIME;
constexpr int RUN = 200;
constexpr float SHOWER_Y = 12;

// Rows of ten, 1.1 apart across and 1.2 apart upwards. Body 37 is in column 7 of row 3, at x = 7 *
// 1.1 - 5 = 2.7 and y = 1 + 3 * 1.2 = 4.6. Columns run from -5 to 4.9, inside the walls at -8 and
// 8.
Vec2 bodyPosition(int i) { return {(i % 10) * 1.1f - 5, 1 + (i / 10) * 1.2f}; }
bool isBox(int i) { return i % 2 == 1; }
// Joints hang every fifth body from the one before it.
bool jointed(int i) { return i % 5 == 1 && i / 5 < JOINTS; }

void report(benchmark::State& state) {
    // The rate flag divides the total steps by the measured time and the invert flag turns that
    // over into seconds per step: 10 iterations are 2000 steps, and if they took 4 s the rate is
    // 500 a second and the figure 0.002 s. Call it after the loop, when the iteration count is
    // final.
    state.counters["step"] = benchmark::Counter(static_cast<double>(state.iterations()) * RUN,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngineLayerStep(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        ProcessValues::resetAll();
        {
            // The engine's scope closes while the timer is paused, so tearing the world down is
            // not measured and the next iteration resets the process values with no engine alive.
            Engine engine;
            auto& world = engine.system<PhysicsWorld>();
            GameObject* ground = GameObject::create("ground");
            ground->addComponent<EdgeCollider2D>()->setPoints({{-8, 30}, {-8, 0}, {8, 0}, {8, 30}});
            // Body 0 is not jointed, so this is set before a hinge first reads it.
            Rigidbody2D* previous = nullptr;
            for (int i = 0; i < BODIES; ++i) {
                GameObject* o = GameObject::create("body");
                o->transform().setPosition(bodyPosition(i));
                auto* rb = o->addComponent<Rigidbody2D>();
                if (isBox(i))
                    o->addComponent<BoxCollider2D>()->setSize({0.8f, 0.6f});
                else
                    o->addComponent<CircleCollider2D>()->setRadius(0.35f);
                if (jointed(i)) o->addComponent<HingeJoint2D>()->setConnectedBody(previous);
                previous = rb;
            }
            GameObject* shower = GameObject::create("shower");
            shower->transform().setPosition({0, SHOWER_Y});
            shower->transform().setRotation(180);
            auto* ps = shower->addComponent<ParticleSystem>();
            ps->maxParticles = PARTICLES;
            // No steady flow, only one burst at time zero. Its size equals maxParticles, so
            // raising one without the other would change the load.
            ps->rateOverTime = 0;
            ps->bursts = {{0, PARTICLES}};
            // Far longer than the run: 200 steps would reach it only if each lasted half a second.
            ps->startLifetime = {100, 100};
            ps->startSpeed = {2, 4};
            ps->shapeRadius = 6;
            ps->shapeAngle = 0;
            ps->gravityModifier = 1;
            ps->collision = true;
            ps->lifetimeLoss = 0;
            ps->bounce = 0.5f;
            // Restarted only after the fields above are set, so that the burst plays with these
            // values.
            ps->stop(true);
            ps->play();
            state.ResumeTiming();
            for (int i = 0; i < RUN; ++i) world.fixedStep(STEP);
            state.PauseTiming();
            state.counters["particles"] = ps->particleCount();
        }
        // The timer has to be running again when the loop comes round, because the next pass
        // begins by pausing it.
        state.ResumeTiming();
    }
    report(state);
}
BENCHMARK(BM_EngineLayerStep)->Unit(benchmark::kMillisecond);

// The same world with Box2D alone; the particles are moved and cast the same way.
void BM_RawBox2DStep(benchmark::State& state) {
    struct P {
        b2Vec2 p, v;
    };
    // Finds the nearest solid hit. Returning the fraction cuts the ray at that point, so a later
    // report can only be closer and the last one stored wins; returning -1 passes over a sensor
    // and leaves the ray as it was.
    struct Cast : b2RayCastCallback {
        b2Fixture* hit = nullptr;
        b2Vec2 point, normal;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            if (f->IsSensor()) return -1;
            hit = f;
            point = p;
            normal = n;
            return fraction;
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        b2World world(b2Vec2(0, -9.81f));
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2Vec2 outline[] = {{-8, 30}, {-8, 0}, {8, 0}, {8, 30}};
        for (int i = 0; i < 3; ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(outline[i], outline[i + 1]);
            ground->CreateFixture(&edge, 0);
        }
        b2Body* previous = nullptr;
        for (int i = 0; i < BODIES; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = b2Vec2(bodyPosition(i).x, bodyPosition(i).y);
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            // SetAsBox takes half extents, so this is the 0.8 by 0.6 box of the engine's world.
            box.SetAsBox(0.4f, 0.3f);
            b2CircleShape circle;
            circle.m_radius = 0.35f;
            b2FixtureDef fd;
            fd.shape = isBox(i) ? static_cast<b2Shape*>(&box) : &circle;
            fd.density = 1;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
            b2MassData md;
            body->GetMassData(&md);
            // Brings the body to mass 1 and scales its inertia to match. The box has area 0.48,
            // hence mass 0.48 and inertia 0.04, which becomes 0.04 / 0.48 = 0.083. The inertia
            // must be scaled first, while md.mass still holds the old mass.
            md.I *= 1 / md.mass;
            md.mass = 1;
            body->SetMassData(&md);
            if (jointed(i)) {
                b2RevoluteJointDef jd;
                jd.Initialize(previous, body, body->GetPosition());
                world.CreateJoint(&jd);
            }
            previous = body;
        }
        std::uint32_t rng = 12345;
        // A xorshift generator seeded afresh for each iteration, so every run drops the same
        // particles. The top 24 bits divided by 2^24 give a value from 0 up to but not including
        // 1, which a float holds exactly.
        auto random = [&] {
            rng ^= rng << 13;
            rng ^= rng >> 17;
            rng ^= rng << 5;
            return static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
        };
        std::vector<P> particles;
        for (int i = 0; i < PARTICLES; ++i)
            particles.push_back({{6 * (2 * random() - 1), SHOWER_Y}, {0, -(2 + 2 * random())}});
        std::vector<b2Fixture*> hits;
        state.ResumeTiming();
        for (int s = 0; s < RUN; ++s) {
            world.Step(STEP, 8, 3);
            hits.clear();
            for (P& q : particles) {
                // Velocity is updated before position, and the ray then covers just the path of
                // this step, so a fast particle cannot skip through a thin edge.
                q.v += STEP * b2Vec2(0, -9.81f);
                b2Vec2 next = q.p + STEP * q.v;
                Cast cast;
                world.RayCast(&cast, q.p, next);
                if (cast.hit) {
                    hits.push_back(cast.hit);
                    // The factor is 1 plus the bounce. Falling at (0, -4) on a floor with normal
                    // (0, 1), the dot product is -4 and the new velocity is -4 + 6 = 2 upwards,
                    // half the speed.
                    q.v = q.v - 1.5f * (b2Dot(q.v, cast.normal) * cast.normal);  // bounce 0.5
                    // Set slightly off the surface so that the next ray does not start on it. The
                    // rest of this step's travel is dropped.
                    next = cast.point + 1e-3f * cast.normal;
                }
                q.p = next;
            }
        }
        state.PauseTiming();
        state.counters["particles"] = static_cast<double>(particles.size());
        state.ResumeTiming();
    }
    report(state);
}
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMillisecond);
}  // namespace
