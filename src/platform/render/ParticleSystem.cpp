/*
 * Emits, moves and draws particles whose positions are held in world space. The component joins
 * the physics world while enabled, and each physics step ages and moves the living particles
 * before new ones are emitted; simulate runs the same steps on demand. Playing covers both
 * emission and the particles left after it ends, unless stop was called. Random values come from a
 * private generator, seeded when play starts with no particles alive.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"

REGISTER_COMPONENT(ParticleSystem);

void FieldTraits<MinMaxFloat>::read(const Json& v, MinMaxFloat& out, ReadContext& ctx) {
    if (v.is_number()) {
        const float both = readNumber<float>(v, ctx);
        // A single number becomes a range with equal ends.
        out = {both, both};
    } else if (v.is_array() && v.size() == 2) {
        out = {readNumber<float>(v[0], ctx), readNumber<float>(v[1], ctx)};
    } else {
        ctx.fail("expected a number or [min, max], got " + JsonText::quote(v));
    }
}

void FieldTraits<ParticleBurst>::read(const Json& v, ParticleBurst& out, ReadContext& ctx) {
    const auto read = [&](const Json& time, const Json& count) {
        out = {readNumber<float>(time, ctx),
               readNumber(count, ctx, NumberRange<int>{0, ParticleSystem::MAX_PARTICLES})};
    };
    if (v.is_array() && v.size() == 2) {
        read(v[0], v[1]);
    } else if (v.is_object() && v.contains("time") && v.contains("count") && v.size() == 2) {
        read(v["time"], v["count"]);
    } else {
        ctx.fail("a burst is {\"time\", \"count\"} or [time, count], not " + JsonText::quote(v));
    }
}

void FieldTraits<ColorGradient2>::read(const Json& v, ColorGradient2& out, ReadContext& ctx) {
    if (!v.is_array() || v.size() != 2)
        ctx.fail("a gradient is [startColour, endColour], not " + JsonText::quote(v));
    FieldTraits<Color>::read(v[0], out.start, ctx);
    FieldTraits<Color>::read(v[1], out.end, ctx);
}

ParticleSystem::~ParticleSystem() {
    // The pointer is still null if awake never ran.
    if (world_) world_->removeParticipant(this);
}

void ParticleSystem::awake() { world_ = &Engine::get().system<PhysicsWorld>(); }

void ParticleSystem::onEnable() {
    world_->addParticipant(this);
    // Taken before play, so the first step does not treat the placement of the object as movement.
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    world_->removeParticipant(this);
    emitting_ = false;
    stopped_ = true;
    particles_.clear();
}

void ParticleSystem::reseed() {
    std::uint32_t seed = static_cast<std::uint32_t>(randomSeed);
    if (seed == 0) {
        // FNV-1a of the object's path: systems differ from each other but not between runs.
        seed = 2166136261u;
        for (char c : gameObject().path()) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // Xorshift never leaves zero, so a zero seed would make every value the same.
    rng_ = seed ? seed : 1;
}

float ParticleSystem::random() {
    // xorshift32: the same sequence on every platform, unlike the standard distributions.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, which keeps the result in 0..1 with 1 itself excluded.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::play() {
    // Calling play on a playing system (effects that play on every frame) does not restart it.
    if (isPlaying()) return;
    // With particles still alive the random sequence carries on instead of starting over.
    if (particles_.empty()) reseed();
    emitting_ = true;
    stopped_ = false;
    time_ = 0;
    emitDebt_ = 0;
    burstDone_.assign(bursts.size(), false);
}

void ParticleSystem::stop(bool clearParticles) {
    emitting_ = false;
    stopped_ = true;
    if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

// A system that has finished emitting still counts as playing until its last particle dies; stop
// ends that at once, even when the particles are left in place.
bool ParticleSystem::isPlaying() const { return emitting_ || (!stopped_ && !particles_.empty()); }

void ParticleSystem::simulate(float t, bool restart) {
    if (restart) {
        stop(true);
        play();
    }
    while (t > 0) {
        // Long spans are cut into fixed steps with a shorter last one: with a step of 0.02, 0.05
        // runs as 0.02, 0.02 and 0.01.
        float dt = std::min(t, Time::FIXED_DELTA_TIME);
        advance(dt);
        t -= dt;
    }
    world_->deliver();
}

void ParticleSystem::physicsStep(float dt) {
    if (isActiveAndEnabled()) advance(dt);
}

void ParticleSystem::followObject() {
    Vec2 p = transform().position();
    float r = transform().rotation();
    // In local space the particles are carried along by the change in pose since the last call:
    // positions turn about the old origin and are set down at the new one, and velocities turn
    // too. Otherwise they stay where they are in the world.
    if (simulationSpace == ParticleSimulationSpace::Local && (p != lastPosition_ || r != lastRotation_)) {
        float turn = r - lastRotation_;
        for (Particle& q : particles_) {
            q.position = p + mathf::rotate(q.position - lastPosition_, turn);
            q.velocity = mathf::rotate(q.velocity, turn);
        }
    }
    lastPosition_ = p;
    lastRotation_ = r;
}

void ParticleSystem::advance(float dt) {
    followObject();

    // Ageing and motion first, so particles born in this step start where they are emitted.
    Vec2 gravity = world_->gravity() * gravityModifier;
    // Survivors are packed to the front in order as the loop goes, and the tail is cut afterwards.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        Vec2 next = p.position + p.velocity * dt;
        bool alive = true;
        if (collision && next != p.position) {
            if (RaycastHit2D hit = world_->linecastSolid(p.position, next)) {
                world_->reportParticleHit(gameObject(), *hit.collider);
                // The loss is a share of the whole lifetime, not of what remains: a lifetime of 2
                // with a loss of 0.25 becomes 1.5, which may already be past the age.
                p.lifetime -= p.lifetime * lifetimeLoss;
                Vec2 into = hit.normal * Vec2::dot(p.velocity, hit.normal);
                // Removes the part going into the surface and returns a share of it. Velocity (3,
                // -4) on normal (0, 1) with bounce 0.5 and no dampening becomes (3, 2).
                p.velocity = (p.velocity - into - into * bounce) * (1 - dampen);
                // Lifted slightly off the surface so the next step's line does not begin on it.
                next = hit.point + hit.normal * 1e-3f;
                alive = p.age < p.lifetime && p.velocity.length() >= minKillSpeed;
            }
        }
        p.position = next;
        if (alive) particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (!emitting_) return;
    float before = time_;
    time_ += dt;
    for (std::size_t b = 0; b < bursts.size() && b < burstDone_.size(); ++b)
        if (!burstDone_[b] && bursts[b].time <= time_ && bursts[b].time >= before) {
            burstDone_[b] = true;
            emit(bursts[b].count);
        }
    // Fractions carry over between steps: a rate of 25 with a step of 0.02 owes half a particle
    // each time, so one is born every second step.
    emitDebt_ += rateOverTime * dt;
    // The margin keeps rounding from losing a particle when the rate divides the step evenly.
    int due = static_cast<int>(emitDebt_ + 1e-4f);
    emitDebt_ -= static_cast<float>(due);
    emit(due);
    if (time_ >= duration) {
        if (looping) {
            // Keeps the overshoot, so a duration of 1 reached at 1.01 goes on from 0.01; the lower
            // bound avoids a remainder by zero.
            time_ = std::fmod(time_, std::max(duration, 1e-3f));
            burstDone_.assign(bursts.size(), false);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::emit(int count) {
    Transform& t = transform();
    // Particles beyond the limit are dropped, not postponed, because the caller has already
    // settled the debt.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vec2 local;
        Vec2 direction{0, 1};
        if (shape == ParticleShape::Cone) {
            // 2 * random() - 1 spreads over -1..1, so both the offset and the angle fall on either
            // side of the centre.
            local = {shapeRadius * (2 * random() - 1), 0};
            direction = mathf::rotate({0, 1}, shapeAngle * (2 * random() - 1));
        } else {
            local = {(random() - 0.5f) * shapeSize.x, (random() - 0.5f) * shapeSize.y};
        }
        Particle p;
        p.position = t.transformPoint(local);
        p.velocity = t.transformDirection(direction) * startSpeed.at(random());
        // The floor keeps the division by lifetime in draw away from zero.
        p.lifetime = std::max(startLifetime.at(random()), 1e-3f);
        p.size = startSize.at(random());
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::draw(DrawList& list) {
    for (const Particle& p : particles_) {
        float life = mathf::clamp01(p.age / p.lifetime);
        Color g = Color::lerp(colorOverLifetime.start, colorOverLifetime.end, life);
        Color c{p.color.r * g.r, p.color.g * g.g, p.color.b * g.b, p.color.a * g.a};
        float size = p.size * mathf::lerp(sizeOverLifetime.x, sizeOverLifetime.y, life);
        // Size is a diameter, hence the half.
        if (c.a > 0 && size > 0) list.circle(p.position, size * 0.5f, c);
    }
}
