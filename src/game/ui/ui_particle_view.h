#pragma once
// Shows a particle effect inside a UI canvas, drawn with the canvas (over the world and the
// graphics drawn before it) instead of in the world pass. The effect is an ordinary particle
// system on the same object, kept switched off so the world pass neither draws nor advances it;
// this view advances it every frame (on its own clock setting) and draws it in its object's
// rectangle: particle units are canvas units, with the origin at the rectangle's centre.
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/graphic.h"

namespace game {

class UIParticleView : public engine::Graphic {
public:
    // `system` is a behaviour of this view's object (not owned); it is switched off here and
    // simulated in its local space. It does not catch the pointer.
    explicit UIParticleView(engine::ParticleSystem* system);

    engine::ParticleSystem* system() const { return _system.get(); }

    // Advances the effect by the frame's real or game time, as its settings ask.
    void Update() override;
    // Draws the living particles; the view's own colour and the canvas groups' alpha are not
    // applied (particles carry their own colours).
    void DrawGraphic(engine::RenderContext& target, const engine::RectFrame& frame,
                     float groupAlpha) override;

private:
    engine::Ref<engine::ParticleSystem> _system;
};

// Adds a switched-off particle system with `settings` and its view to `object` (a UI object),
// and returns the system.
engine::ParticleSystem& AddUIParticles(engine::GameObject& object,
                                       engine::ParticleSystem::Settings settings);

}  // namespace game
