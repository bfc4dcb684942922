/*
 * Registers the "high_jump_pad" prefab and builds one from a level entry: a tagged trigger box, a
 * tinted sprite and two child particle systems, whose pointers are handed to the pad's
 * HighJumpController.
 */
#include "game/level/high_jump_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/tags.h"
#include "game/level/prefab_registry.h"
#include "game/save/game_data.h"

namespace game {

namespace {

constexpr engine::Color kPad{1, 0.35f, 0.85f, 1};

// Sparks rising from the pad, carried along with it.
engine::ParticleSystem& AddIdleEffect(engine::GameObject& pad) {
    engine::ParticleSystem::Settings s;
    s.duration = 1;
    s.looping = true;
    s.lifetime = {0.3f, 0.6f};
    s.startSpeed = {1, 2.5f};
    s.startSize = {0.06f, 0.12f};
    s.startColor = kPad;
    // The pad's colour at zero alpha, so a spark fades out without changing hue.
    s.endColor = engine::Color(kPad.r, kPad.g, kPad.b, 0);
    s.emissionRate = 16;
    s.direction = 90;
    s.spread = 30;
    s.spawnBox = {0.8f, 0.1f};
    s.space = engine::ParticleSystem::SimulationSpace::Local;
    // At 16 sparks a second living at most 0.6 s, about 10 exist at once, which fits under 12.
    s.maxParticles = 12;
    return pad.CreateChild("Sparks").AddComponent<engine::ParticleSystem>(s, 5);
}

// The flash when the cube touches it, left behind in the world.
engine::ParticleSystem& AddBurst(engine::GameObject& pad) {
    engine::ParticleSystem::Settings s;
    s.duration = 0.4f;
    s.lifetime = {0.25f, 0.45f};
    s.startSpeed = {3, 7};
    s.startSize = {0.1f, 0.2f};
    s.startColor = engine::Color(1, 1, 1, 1);
    s.endColor = engine::Color(kPad.r, kPad.g, kPad.b, 0);
    s.bursts = {{0, 16}};
    s.direction = 90;
    s.spread = 120;
    s.space = engine::ParticleSystem::SimulationSpace::World;
    s.maxParticles = 16;
    return pad.CreateChild("Burst").AddComponent<engine::ParticleSystem>(s, 6);
}

// A pad lying on the ground (place it 0.2 above the surface): a trigger tagged "HighJump".
void BuildHighJumpPad(engine::GameObject& pad, const engine::JsonField&) {
    pad.setTag(std::string(tags::kHighJump));
    // At 0.2 above the surface, a box 0.4 high has its bottom edge on the ground. Being a trigger,
    // it is left out of the solids that LevelLayout::Measure spans.
    pad.AddComponent<engine::BoxCollider2D>(engine::Vec2(1, 0.4f)).setIsTrigger(true);
    auto& picture = pad.AddComponent<engine::SpriteRenderer>();
    picture.setSprite(GameData::Get().sprites.Find("level/high_jump_pad"));
    picture.setColor(kPad);
    picture.setSortingOrder(4);
    // Both children exist before the controller does, but C++ does not fix which argument is
    // evaluated first, so do not rely on their child order.
    pad.AddComponent<HighJumpController>(&AddIdleEffect(pad), &AddBurst(pad));
}

const PrefabRegistration kHighJumpPad{
    "high_jump_pad", PrefabPlacement::Section, BuildHighJumpPad, {}};

}  // namespace

}  // namespace game
