/*
 * Assembles a portal on one object and its children. The tag, trigger and translucent frame go on
 * the portal itself, while the burst and each sign get a child object of their own, so a sign can
 * be moved and turned without touching the trigger. The helpers share one draw order: signs lie
 * two above the gate and the burst six above it.
 */
#include "game/level/portal_look.h"

#include "engine/physics/box_collider2d.h"
#include "engine/render/particle_system.h"
#include "game/level/level_look.h"

namespace game {

namespace {
constexpr engine::Vec2 kGateSize{1, 3};
constexpr int kGateOrder = 2;
}  // namespace

engine::BoxCollider2D& BuildPortalGate(engine::GameObject& portal, std::string_view tag,
                                       engine::Color colour) {
    portal.setTag(std::string(tag));
    auto& trigger = portal.AddComponent<engine::BoxCollider2D>(kGateSize);
    trigger.setIsTrigger(true);
    const engine::Color fill(colour.r * 0.3f, colour.g * 0.3f, colour.b * 0.3f, 0.55f);
    // The frame is 1.2 units wide against the trigger's 1, so its outline reaches 0.1 unit past
    // the trigger on each side; both are 3 high.
    AddOutlinedShape(portal, engine::ShapeKind::Circle, {kGateSize.x * 1.2f, kGateSize.y}, fill,
                     colour, 0.16f, kGateOrder);
    return trigger;
}

engine::ParticleSystem& AddPortalBurst(engine::GameObject& portal, engine::Color colour) {
    engine::ParticleSystem::Settings s;
    s.duration = 0.5f;
    s.lifetime = {0.35f, 0.7f};
    s.startSpeed = {3, 7};
    s.startSize = {0.12f, 0.28f};
    s.startColor = colour;
    // Same colour with alpha 0, so particles fade out without changing hue.
    s.endColor = engine::Color(colour.r, colour.g, colour.b, 0);
    s.endSizeFactor = 0.4f;
    s.bursts = {{0, 28}};
    s.spawnBox = {0.6f, 2.6f};
    s.space = engine::ParticleSystem::SimulationSpace::World;
    s.shape = engine::ShapeKind::Rectangle;
    s.maxParticles = 28;
    engine::GameObject& burst = portal.CreateChild("Burst");
    return burst.AddComponent<engine::ParticleSystem>(s, kGateOrder + 6);
}

void AddPortalSign(engine::GameObject& portal, engine::ShapeKind shape, engine::Vec2 size,
                   float degrees, engine::Vec2 offset, engine::Color colour) {
    engine::GameObject& sign = portal.CreateChild("Sign");
    sign.transform().setLocalPosition({offset.x, offset.y, 0});
    sign.transform().setLocalEulerAngles({0, 0, degrees});
    sign.AddComponent<engine::SpriteRenderer>(shape, size, colour, kGateOrder + 2);
}

}  // namespace game
