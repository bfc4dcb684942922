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
    static const std::vector<Vec2> circle = EllipseOutline({0.5f, 0.5f}, 12);
    return circle;
}
}  // namespace

ParticleSystem::ParticleSystem(Settings settings, int sortingOrder)
    : Drawable(Pass::Particles, sortingOrder), _settings(std::move(settings)) {
    SetSeed(_settings.seed);
}

// A copy starts fresh: same settings, no particles, not playing.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Drawable(other), _settings(other._settings) {
    SetSeed(_settings.seed);
}

void ParticleSystem::Awake() {
    Engine::Get().Use<Renderer>();  // the renderer advances particle systems
    if (_settings.playOnAwake) Play();
}

void ParticleSystem::SetSeed(std::uint32_t seed) {
    _settings.seed = seed;
    _rng = 0x9E3779B97F4A7C15ULL ^ seed;
}

// splitmix64: the same numbers on every platform and standard library.
float ParticleSystem::Random01() {
    std::uint64_t z = (_rng += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ULL << 24);
}

void ParticleSystem::Play() {
    if (_playing) return;
    _particles.reserve(static_cast<std::size_t>(std::max(0, _settings.maxParticles)));
    _projected.reserve(UnitCircle().size());
    _playing = true;
    _time = 0;
    _emitCarry = 0;
    _nextBurst = 0;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= _settings.maxParticles) return;
    Particle p;
    const Vec2 local{(Random01() - 0.5f) * _settings.spawnBox.x,
                     (Random01() - 0.5f) * _settings.spawnBox.y};
    float angle = _settings.direction;
    const bool world =
        _settings.space == SimulationSpace::World && gameObject().activeInHierarchy();
    bool alongZ = false;
    if (world && _settings.alongZ) {
        const Vec3 z = transform().rotation() * Vec3(0, 0, 1);
        alongZ = z.x * z.x + z.y * z.y > 1e-6f;
        if (alongZ) angle = std::atan2(z.y, z.x) / kDegToRad;
    }
    angle += (Random01() - 0.5f) * _settings.spread;
    const Vec2 dir{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)};
    const float speed = Range(_settings.startSpeed);
    p.lifetime = std::max(1e-3f, Range(_settings.lifetime));
    p.size = Range(_settings.startSize);
    p.rotation = Range(_settings.startRotation);
    p.angularVelocity = Range(_settings.angularVelocity);
    if (world) {
        const Transform& t = transform();
        p.position = Vec2(t.TransformPoint(Vec3(local, 0)));
        if (alongZ) {
            p.velocity = dir * speed;  // already in world axes
        } else {
            const Vec3 worldDir = t.TransformPoint(Vec3(dir, 0)) - t.position();
            const float len = glm::length(Vec2(worldDir));
            p.velocity = len > 0 ? Vec2(worldDir) / len * speed : dir * speed;
        }
    } else {
        p.position = local;
        p.velocity = dir * speed;
    }
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (_playing) {
        const float start = _time;
        _time += dt;
        // Bursts whose time falls within this step, including the very start of a cycle.
        while (_nextBurst < _settings.bursts.size() && _settings.bursts[_nextBurst].time < _time &&
               _settings.bursts[_nextBurst].time >= start - 1e-6f) {
            Emit(_settings.bursts[_nextBurst].count);
            ++_nextBurst;
        }
        _emitCarry += _settings.emissionRate * dt;
        const int n = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(n);
        Emit(n);
        if (_time >= _settings.duration) {
            if (_settings.looping && _settings.duration > 0) {
                _time = std::fmod(_time, _settings.duration);
                _nextBurst = 0;
            } else {
                _playing = false;
            }
        }
    }
    // Gravity is in world axes; in local space it is turned into the emitter's axes.
    Vec2 gravity = _settings.gravity;
    if (_settings.space == SimulationSpace::Local && gravity != Vec2(0)) {
        const Transform& t = transform();
        gravity = Vec2(t.InverseTransformPoint(t.position() + Vec3(gravity, 0)));
    }
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::AdvanceAll() {
    const float game = Time::deltaTime(), real = Time::unscaledDeltaTime();
    for (Drawable* d : liveInDrawOrder())
        if (d->pass() == Pass::Particles) {
            auto* ps = static_cast<ParticleSystem*>(d);
            ps->Simulate(ps->_settings.unscaledTime ? real : game);
        }
}

void ParticleSystem::Draw(RenderContext& target, const Mat4& worldToPixels) {
    if (_particles.empty()) return;
    const Mat4 m = _settings.space == SimulationSpace::Local
                       ? worldToPixels * transform().drawnLocalToWorld()
                       : worldToPixels;
    auto project = [&](const Vec2& p) { return Vec2(m * glm::vec4(p.x, p.y, 0, 1)); };
    const std::vector<Vec2>& circle = UnitCircle();
    std::vector<Vec2>& px = _projected;
    for (const Particle& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const Color c = Color::Lerp(_settings.startColor, _settings.endColor, t);
        if (c.a <= 0) continue;
        const float size = p.size * (1 + (_settings.endSizeFactor - 1) * t);
        px.clear();
        auto add = [&](Vec2 corner) {
            px.push_back(project(p.position + Rotate(corner * size, p.rotation)));
        };
        switch (_settings.shape) {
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
