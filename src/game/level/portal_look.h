#pragma once
// How portals look: a tall oval gate in the portal's colour with a sign in the middle, and a
// burst of the same colour for when it is passed. The gate is the portal's trigger (tagged with
// what the portal does): 1 unit wide and 3 high, centred on the entry's position.
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

// The trigger and the frame on `portal`; returns the trigger.
engine::BoxCollider2D& BuildPortalGate(engine::GameObject& portal, std::string_view tag,
                                       engine::Color colour);
// The burst played when the portal is passed, on a child.
engine::ParticleSystem& AddPortalBurst(engine::GameObject& portal, engine::Color colour);
// A sign drawn inside the gate: `shape` of `size`, turned by `degrees`, at `offset`.
void AddPortalSign(engine::GameObject& portal, engine::ShapeKind shape, engine::Vec2 size,
                   float degrees, engine::Vec2 offset, engine::Color colour);

}  // namespace game
