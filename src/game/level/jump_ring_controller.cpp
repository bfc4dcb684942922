#include "game/level/jump_ring_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/tags.h"
#include "game/level/prefab_registry.h"
#include "game/save/game_data.h"

namespace game {

void JumpRingController::Update() {
    transform().RotateZ(_zSpeed * engine::Time::deltaTime());
    const float t = static_cast<float>(engine::Time::timeSinceLevelLoad());
    const float p = 1 - std::abs(std::fmod(_scaleSpeed * t, 2.0f) - 1);
    const float s = _minScale + (_maxScale - _minScale) * p;
    transform().setLocalScale({s, s, s});
}

namespace {

constexpr engine::Color kRing{1, 0.85f, 0.2f, 1};

// Sparks around the ring, carried along with it.
engine::ParticleSystem& AddIdleEffect(engine::GameObject& ring) {
    engine::ParticleSystem::Settings s;
    s.duration = 1;
    s.looping = true;
    s.lifetime = {0.4f, 0.8f};
    s.startSpeed = {0.4f, 1.2f};
    s.startSize = {0.08f, 0.16f};
    s.startColor = kRing;
    s.endColor = engine::Color(kRing.r, kRing.g, kRing.b, 0);
    s.emissionRate = 14;
    s.spawnBox = {1.6f, 1.6f};
    s.space = engine::ParticleSystem::SimulationSpace::Local;
    s.shape = engine::ShapeKind::Circle;
    s.maxParticles = 16;
    return ring.CreateChild("Sparks").AddComponent<engine::ParticleSystem>(s, 5);
}

// The flash when the cube enters, left behind in the world.
engine::ParticleSystem& AddBurst(engine::GameObject& ring) {
    engine::ParticleSystem::Settings s;
    s.duration = 0.4f;
    s.lifetime = {0.25f, 0.45f};
    s.startSpeed = {4, 8};
    s.startSize = {0.12f, 0.24f};
    s.startColor = engine::Color(1, 1, 1, 1);
    s.endColor = engine::Color(kRing.r, kRing.g, kRing.b, 0);
    s.bursts = {{0, 20}};
    s.space = engine::ParticleSystem::SimulationSpace::World;
    s.shape = engine::ShapeKind::Circle;
    s.maxParticles = 20;
    return ring.CreateChild("Burst").AddComponent<engine::ParticleSystem>(s, 6);
}

// A ring in mid-air: a trigger tagged "JumpRing" twice the picture's size, so at its smallest it
// is still the cube's size. The ring is a kinematic body of its own, carried by the level: its
// pulse reshapes one small body every step, not the whole level's.
void BuildJumpRing(engine::GameObject& ring, const engine::JsonField&) {
    ring.setTag(std::string(tags::kJumpRing));
    ring.AddComponent<engine::Rigidbody2D>().setBodyType(engine::RigidbodyType2D::Kinematic);
    ring.AddComponent<engine::CircleCollider2D>(1.0f).setIsTrigger(true);
    engine::GameObject& look = ring.CreateChild("Look");
    look.transform().setLocalScale({2, 2, 1});
    auto& picture = look.AddComponent<engine::SpriteRenderer>();
    picture.setSprite(GameData::Get().sprites.Find("level/jump_ring"));
    picture.setColor(kRing);
    picture.setSortingOrder(4);
    ring.AddComponent<JumpRingController>(&AddIdleEffect(ring), &AddBurst(ring));
}

const PrefabRegistration kJumpRing{"jump_ring", PrefabPlacement::Section, BuildJumpRing, {}};

}  // namespace

}  // namespace game
