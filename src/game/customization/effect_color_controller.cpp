/*
 * Copies the shared top colour into the effect's settings once, in Start, so a colour changed
 * afterwards does not reach the particles. With a top colour of (1, 0.5, 0) and an end alpha of 0,
 * the end colour becomes (1, 0.5, 0, 0).
 */
#include "game/customization/effect_color_controller.h"

#include "engine/render/particle_system.h"
#include "game/save/customization_data.h"

namespace game {

EffectColorController::EffectColorController(const CustomizationData& customizationData,
                                             engine::ParticleSystem* effect)
    : _customizationData(&customizationData), _effect(effect) {}

void EffectColorController::Start() {
    if (!_effect) return;
    const engine::Color& top = _customizationData->topColor;
    engine::ParticleSystem::Settings& s = _effect->settings();
    s.startColor = {top.r, top.g, top.b, s.startColor.a};
    s.endColor = {top.r, top.g, top.b, s.endColor.a};
}

}  // namespace game
