/*
 * Emits, moves and draws small flat shapes. Play starts a cycle; Simulate then turns elapsed time
 * into calls of Emit, which end in EmitOne, and afterwards moves, ages and removes the living
 * particles. AdvanceAll feeds live systems their frame time, and Draw projects the survivors one
 * at a time through a shared scratch buffer. The random values come from a single state per
 * system, so the order of the draws in EmitOne is part of what a seed reproduces.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/render/polygon.h"
#include "engine/render/render_context.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec2 Rotate(const Vec2& v, float degrees) {
    const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The outline of a round particle of size 1, made once.
const std::vector<Vec2>& UnitCircle() {
    // The radius is 0.5, so a particle's size is its diameter, matching the side length of the
    // other shapes.
    static const std::vector<Vec2> circle = EllipseOutline({0.5f, 0.5f}, 12);
    return circle;
}
}  // namespace

ParticleSystem::ParticleSystem(Settings settings, int sortingOrder)
    : Drawable(Pass::Particles, sortingOrder), settings_(std::move(settings)) {
    SetSeed(settings_.seed);
}

// A copy starts fresh: same settings, no particles, not playing.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Drawable(other), settings_(other.settings_) {
    SetSeed(settings_.seed);
}

void ParticleSystem::Awake() {
    Engine::Get().Use<Renderer>();  // the renderer advances particle systems
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::SetSeed(std::uint32_t seed) {
    settings_.seed = seed;
    // Setting the same seed again restarts the same sequence. Changing the seed through settings()
    // leaves this state alone until SetSeed runs.
    rng_ = 0x9E3779B97F4A7C15ULL ^ seed;
}

// splitmix64: the same numbers on every platform and standard library.
float ParticleSystem::Random01() {
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 24 bits are kept because a float holds 24 significant bits: the division is exact
    // and the result stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ULL << 24);
}

void ParticleSystem::Play() {
    if (playing_) return;
    // EmitOne stops at maxParticles, so this room suffices while that setting is unchanged. A
    // negative maximum counts as 0; converted directly to size_t it would be enormous.
    particles_.reserve(static_cast<std::size_t>(std::max(0, settings_.maxParticles)));
    projected_.reserve(UnitCircle().size());
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit the request is dropped before a random number is drawn, so it does not shift
    // the sequence.
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    Particle p;
    const Vec2 local{(Random01() - 0.5f) * settings_.spawnBox.x,
                     (Random01() - 0.5f) * settings_.spawnBox.y};
    float angle = settings_.direction;
    // With an inactive emitter even a World system takes the untransformed branch below, and the
    // particle keeps its local position and direction.
    const bool world = settings_.space == SimulationSpace::World && gameObject().activeInHierarchy();
    bool alongZ = false;
    if (world && settings_.alongZ) {
        const Vec3 z = transform().rotation() * Vec3(0, 0, 1);
        // The z axis needs a screen part longer than about 0.001, else atan2 would yield a
        // meaningless angle. Turned 90 degrees about y, the axis is (1, 0, 0) and the angle 0: the
        // effect streams right.
        alongZ = z.x * z.x + z.y * z.y > 1e-6f;
        if (alongZ) angle = std::atan2(z.y, z.x) / kDegToRad;
    }
    // The cone is centred on the angle: direction 90 with spread 60 gives 60 to 120 degrees.
    angle += (Random01() - 0.5f) * settings_.spread;
    const Vec2 dir{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)};
    const float speed = Range(settings_.startSpeed);
    // Draw divides age by lifetime, so a lifetime of 0 must not get through.
    p.lifetime = std::max(1e-3f, Range(settings_.lifetime));
    p.size = Range(settings_.startSize);
    p.rotation = Range(settings_.startRotation);
    p.angularVelocity = Range(settings_.angularVelocity);
    if (world) {
        const Transform& t = transform();
        p.position = Vec2(t.TransformPoint(Vec3(local, 0)));
        if (alongZ) {
            p.velocity = dir * speed;  // already in world axes
        } else {
            // Subtracting the position leaves the emitter's rotation and scale without its
            // translation. Dividing by the length then removes the scale, so speed stays in world
            // units per second. A direction that collapses to length 0 falls back to the unrotated
            // one.
            const Vec3 worldDir = t.TransformPoint(Vec3(dir, 0)) - t.position();
            const float len = glm::length(Vec2(worldDir));
            p.velocity = len > 0 ? Vec2(worldDir) / len * speed : dir * speed;
        }
    } else {
        p.position = local;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (playing_) {
        const float start = time_;
        time_ += dt;
        // Bursts whose time falls within this step, including the very start of a cycle.
        while (nextBurst_ < settings_.bursts.size() && settings_.bursts[nextBurst_].time < time_ &&
               settings_.bursts[nextBurst_].time >= start - 1e-6f) {
            Emit(settings_.bursts[nextBurst_].count);
            ++nextBurst_;
        }
        // The fraction of a particle left over is carried to the next step. At 10 per second and
        // steps of 0.25 s, 2.5 emits 2 and keeps 0.5, then 3.0 emits 3.
        emitCarry_ += settings_.emissionRate * dt;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        if (time_ >= settings_.duration) {
            if (settings_.looping && settings_.duration > 0) {
                time_ = std::fmod(time_, settings_.duration);
                nextBurst_ = 0;
            } else {
                // This ends emission alone; living particles go on ageing below.
                playing_ = false;
            }
        }
    }
    // Gravity is in world axes; in local space it is turned into the emitter's axes.
    Vec2 gravity = settings_.gravity;
    if (settings_.space == SimulationSpace::Local && gravity != Vec2(0)) {
        const Transform& t = transform();
        // The emitter's position maps to the local origin, so the transformed point is the gravity
        // vector itself. Under an emitter turned 90 degrees counter-clockwise, (0, -10) becomes
        // (-10, 0).
        gravity = Vec2(t.InverseTransformPoint(t.position() + Vec3(gravity, 0)));
    }
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the new velocity already acts in this step.
        // Particles emitted above also move and age by the full dt.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Removal keeps the order of the rest, so older particles are still drawn beneath newer ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::AdvanceAll() {
    const float game = Time::deltaTime(), real = Time::unscaledDeltaTime();
    for (Drawable* d : liveInDrawOrder())
        if (d->pass() == Pass::Particles) {
            // The cast is unchecked and relies on the Particles pass holding ParticleSystem
            // objects and nothing else.
            auto* ps = static_cast<ParticleSystem*>(d);
            ps->Simulate(ps->settings_.unscaledTime ? real : game);
        }
}

void ParticleSystem::Draw(RenderContext& target, const Mat4& worldToPixels) {
    if (particles_.empty()) return;
    const Mat4 m = settings_.space == SimulationSpace::Local
                       ? worldToPixels * transform().drawnLocalToWorld()
                       : worldToPixels;
    // There is no division by w, so the matrix has to be affine.
    auto project = [&](const Vec2& p) { return Vec2(m * glm::vec4(p.x, p.y, 0, 1)); };
    const std::vector<Vec2>& circle = UnitCircle();
    std::vector<Vec2>& px = projected_;
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const Color c = Color::Lerp(settings_.startColor, settings_.endColor, t);
        if (c.a <= 0) continue;
        // With endSizeFactor 0.5, a particle halfway through its life has 0.75 of its starting
        // size.
        const float size = p.size * (1 + (settings_.endSizeFactor - 1) * t);
        // clear() keeps the capacity, which is why the buffer is a member.
        px.clear();
        auto add = [&](Vec2 corner) {
            px.push_back(project(p.position + Rotate(corner * size, p.rotation)));
        };
        switch (settings_.shape) {
            case ShapeKind::Triangle:
                add({-0.5f, -0.5f});
                add({0.5f, -0.5f});
                add({0, 0.5f});
                break;
            case ShapeKind::Circle:
                for (const Vec2& q : circle) add(q);
                break;
            default:
                add({-0.5f, -0.5f});
                add({0.5f, -0.5f});
                add({0.5f, 0.5f});
                add({-0.5f, 0.5f});
        }
        target.FillConvex(px, c);
    }
}

}  // namespace engine
