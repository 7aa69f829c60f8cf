#pragma once
// Particles emitted from a cone or a box along the object's up direction, advanced with the
// physics step (game time), optionally colliding with solid colliders: a hit kills the particle
// or bounces it, and the hit collider's object hears onParticleCollision(this system's object).
// simulate(t) advances by hand (effects that keep moving while the game is paused).
// Randomness is seeded (randomSeed, or the object's path when 0): a run repeats exactly.
#include <cstdint>
#include <vector>

#include "platform/data/FieldTraits.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Drawable.h"

// A constant (a number in data) or a value picked at random between two ([min, max]).
struct MinMaxFloat {
    float min = 0;
    float max = 0;
    float at(float t) const { return min + (max - min) * t; }
};

// {"time": s, "count": n} or [s, n]: n particles at once, s seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

// [start, end] colours over a particle's life, multiplied into its start colour.
struct ColorGradient2 {
    Color start = Color::white();
    Color end = Color::white();
};

template <>
struct FieldTraits<MinMaxFloat> {
    static void read(const Json& v, MinMaxFloat& out, ReadContext& ctx);
    static Json write(const MinMaxFloat& v) {
        return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
    }
    static void copy(const MinMaxFloat& s, MinMaxFloat& d, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<ParticleBurst> {
    static void read(const Json& v, ParticleBurst& out, ReadContext& ctx);
    static Json write(const ParticleBurst& v) { return Json{{"time", v.time}, {"count", v.count}}; }
    static void copy(const ParticleBurst& s, ParticleBurst& d, const CloneMap&) { d = s; }
};
template <>
struct FieldTraits<ColorGradient2> {
    static void read(const Json& v, ColorGradient2& out, ReadContext& ctx);
    static Json write(const ColorGradient2& v) {
        return Json::array({FieldTraits<Color>::write(v.start), FieldTraits<Color>::write(v.end)});
    }
    static void copy(const ColorGradient2& s, ColorGradient2& d, const CloneMap&) { d = s; }
};

enum class ParticleShape { Cone, Box };
inline const EnumNameList<ParticleShape>& enumNames(ParticleShape) {
    static const EnumNameList<ParticleShape> names{{"Cone", ParticleShape::Cone},
                                                   {"Box", ParticleShape::Box}};
    return names;
}

// Local: live particles move and turn with the object. World: they stay where they were emitted.
enum class ParticleSimulationSpace { Local, World };
inline const EnumNameList<ParticleSimulationSpace>& enumNames(ParticleSimulationSpace) {
    static const EnumNameList<ParticleSimulationSpace> names{{"Local", ParticleSimulationSpace::Local},
                                                             {"World", ParticleSimulationSpace::World}};
    return names;
}

struct Particle {
    Vec2 position;  // world
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleSystem : public Drawable, public PhysicsStepParticipant {
public:
    ~ParticleSystem() override;

    template <class F>
    static void reflect(F& f) {
        Drawable::reflect(f);
        f.field("duration", &ParticleSystem::duration);
        f.field("looping", &ParticleSystem::looping);
        f.field("playOnAwake", &ParticleSystem::playOnAwake);
        f.field("startLifetime", &ParticleSystem::startLifetime);
        f.field("startSpeed", &ParticleSystem::startSpeed);
        f.field("startSize", &ParticleSystem::startSize);
        f.field("startColor", &ParticleSystem::startColor);
        f.field("gravityModifier", &ParticleSystem::gravityModifier);
        f.field("simulationSpace", &ParticleSystem::simulationSpace);
        f.field("maxParticles", &ParticleSystem::maxParticles, NumberRange<int>{0, MAX_PARTICLES});
        f.field("rateOverTime", &ParticleSystem::rateOverTime, NumberRange<float>{0, MAX_RATE});
        f.field("bursts", &ParticleSystem::bursts);
        f.field("shape", &ParticleSystem::shape);
        f.field("shapeAngle", &ParticleSystem::shapeAngle);
        f.field("shapeRadius", &ParticleSystem::shapeRadius);
        f.field("shapeSize", &ParticleSystem::shapeSize);
        f.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
        f.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
        f.field("collision", &ParticleSystem::collision);
        f.field("bounce", &ParticleSystem::bounce);
        f.field("dampen", &ParticleSystem::dampen);
        f.field("lifetimeLoss", &ParticleSystem::lifetimeLoss);
        f.field("minKillSpeed", &ParticleSystem::minKillSpeed);
        f.field("randomSeed", &ParticleSystem::randomSeed);
    }

    // Far more than any effect draws; data asking for more is refused rather than filling memory.
    static constexpr int MAX_PARTICLES = 100000;
    static constexpr float MAX_RATE = 100000;  // particles per second

    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // plays whenever the object becomes active
    MinMaxFloat startLifetime{5, 5};
    MinMaxFloat startSpeed{5, 5};
    MinMaxFloat startSize{1, 1};
    Color startColor = Color::white();
    float gravityModifier = 0;  // times the world's gravity
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;

    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;  // cone: half-angle from the up direction, degrees
    float shapeRadius = 1;  // cone: half-width of the base
    Vec2 shapeSize{1, 1};   // box: size, centred on the object

    ColorGradient2 colorOverLifetime;
    Vec2 sizeOverLifetime{1, 1};  // size multiplier at birth and at death

    bool collision = false;  // with solid (non-trigger) colliders
    float bounce = 1;        // share of the speed into the surface sent back
    float dampen = 0;        // share of the speed lost at each hit
    float lifetimeLoss = 1;  // share of the lifetime lost at each hit (1: the hit kills)
    float minKillSpeed = 0;  // particles slower than this after a hit die
    int randomSeed = 0;

    // Starts emitting from the beginning of a cycle; nothing while it plays (emitting, or a
    // finished cycle's particles still alive).
    void play();
    // Stops emitting; live particles play out unless `clearParticles`.
    void stop(bool clearParticles = false);
    void clear();
    // Advances by t seconds now (in physics-step pieces), hits included; `restart` starts over.
    void simulate(float t, bool restart = false);

    bool isPlaying() const;
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void draw(DrawList& list) override;
    void physicsStep(float dt) override;

private:
    void advance(float dt);
    void followObject();
    void emit(int count);
    float random();
    void reseed();

    PhysicsWorld* world_ = nullptr;
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool stopped_ = true;  // stopped by hand (or never played), as opposed to a finished cycle
    float time_ = 0;
    float emitDebt_ = 0;
    std::vector<bool> burstDone_;
    std::uint32_t rng_ = 1;
    Vec2 lastPosition_;
    float lastRotation_ = 0;
};
