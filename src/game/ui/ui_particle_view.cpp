#include "game/ui/ui_particle_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/time.h"
#include "engine/render/render_context.h"

namespace game {

UIParticleView::UIParticleView(engine::ParticleSystem* system) : _system(system) {
    setRaycastTarget(false);
    if (system) {
        system->setEnabled(false);
        system->settings().space = engine::ParticleSystem::SimulationSpace::Local;
    }
}

void UIParticleView::Update() {
    engine::ParticleSystem* s = _system.get();
    if (!s) return;
    s->Simulate(s->settings().unscaledTime ? engine::Time::unscaledDeltaTime()
                                           : engine::Time::deltaTime());
}

void UIParticleView::DrawGraphic(engine::RenderContext& target, const engine::RectFrame& frame,
                                 float /*groupAlpha*/) {
    engine::ParticleSystem* s = _system.get();
    if (!s || s->particleCount() == 0) return;
    // Canvas units about the rectangle's centre -> screen pixels (y up) -> target pixels (y down).
    engine::Mat4 toPixels(1.0f);
    toPixels = glm::translate(toPixels, engine::Vec3(0, static_cast<float>(target.height()), 0));
    toPixels = glm::scale(toPixels, engine::Vec3(1, -1, 1));
    toPixels = toPixels * frame.toScreen;
    toPixels = glm::translate(toPixels, engine::Vec3(frame.min + frame.size * 0.5f, 0));
    // The system draws its local space through its object's world transform; undo that one, the
    // canvas placement above already holds the UI's scale and turn.
    const engine::Mat4& world = s->transform().localToWorld();
    if (glm::determinant(world) == 0) return;
    s->Draw(target, toPixels * glm::inverse(world));
}

engine::ParticleSystem& AddUIParticles(engine::GameObject& object,
                                       engine::ParticleSystem::Settings settings) {
    engine::ParticleSystem& system =
        object.AddComponent<engine::ParticleSystem>(std::move(settings));
    object.AddComponent<UIParticleView>(&system);
    return system;
}

}  // namespace game
