/*
 * Sets up three particle systems, each by filling a Settings value and handing it to a new
 * component. The crash burst goes on the object the caller passes in and runs in world space. The
 * two win effects get child objects of their own under the camera, run in local space and carry a
 * trigger that plays them.
 */
#include "game/scenes/attempt_end_effects.h"

#include "engine/render/particle_system.h"
#include "game/level/particle_effect_trigger.h"

namespace game {

using engine::Color;
using engine::ParticleSystem;

ParticleSystem& BuildGameLostEffect(engine::GameObject& effect) {
    ParticleSystem::Settings s;
    s.duration = 0.5f;
    s.looping = false;
    s.lifetime = {0.4f, 0.9f};
    s.startSpeed = {4, 11};
    s.startSize = {0.2f, 0.45f};
    s.startColor = Color(1, 1, 1, 1);
    s.endColor = Color(1, 0.85f, 0.4f, 0);
    s.bursts = {{0, 36}};
    s.spread = 360;
    s.gravity = {0, -6};
    // World space leaves the sparks where they burst, even if the effect object is moved while
    // they fly.
    s.space = ParticleSystem::SimulationSpace::World;
    s.shape = engine::ShapeKind::Rectangle;
    return effect.AddComponent<ParticleSystem>(s, 30);
}

void BuildWinEffects(engine::GameObject& camera) {
    // Gold confetti falling from the top edge while the character leaves.
    ParticleSystem::Settings confetti;
    confetti.duration = 1;
    confetti.looping = true;
    confetti.lifetime = {1.6f, 2.4f};
    confetti.startSpeed = {1, 3};
    confetti.startSize = {0.15f, 0.3f};
    confetti.startRotation = {0, 360};
    confetti.angularVelocity = {-180, 180};
    confetti.startColor = Color(1, 0.85f, 0.3f, 1);
    confetti.endColor = Color(1, 0.4f, 0.6f, 0);
    confetti.gravity = {0, -3};
    confetti.emissionRate = 50;
    confetti.direction = -90;
    confetti.spread = 70;
    confetti.spawnBox = {26, 0.5f};
    confetti.space = ParticleSystem::SimulationSpace::Local;
    // Fifty pieces a second, each living at most 2.4 seconds, make about 120 at a time, so this
    // cap does not thin the stream.
    confetti.maxParticles = 130;
    engine::GameObject& top = camera.CreateChild("WinConfetti");
    top.transform().setLocalPosition({0, 7.5f, 10});
    top.AddComponent<ParticleSystem>(confetti, 40);
    top.AddComponent<ParticleEffectTrigger>(false);

    // Three bursts of white and blue sparks in the middle once the shake is over.
    ParticleSystem::Settings fireworks;
    fireworks.duration = 1.5f;
    fireworks.lifetime = {0.6f, 1.1f};
    fireworks.startSpeed = {3, 8};
    fireworks.startSize = {0.1f, 0.22f};
    fireworks.startColor = Color(1, 1, 1, 1);
    fireworks.endColor = Color(0.3f, 0.7f, 1, 0);
    fireworks.endSizeFactor = 0.4f;
    fireworks.gravity = {0, -4};
    fireworks.bursts = {{0, 30}, {0.4f, 30}, {0.8f, 30}};
    fireworks.spawnBox = {8, 3};
    fireworks.space = ParticleSystem::SimulationSpace::Local;
    fireworks.shape = engine::ShapeKind::Circle;
    // Room for all three bursts together: a spark from time 0 can live 1.1 seconds and so still be
    // there when the burst at 0.8 starts.
    fireworks.maxParticles = 90;
    engine::GameObject& middle = camera.CreateChild("WinFireworks");
    middle.transform().setLocalPosition({0, 1, 10});
    middle.AddComponent<ParticleSystem>(fireworks, 40);
    middle.AddComponent<ParticleEffectTrigger>(true);
}

}  // namespace game
