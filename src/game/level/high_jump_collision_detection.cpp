/*
 * Turns a trigger contact into a flag on the CubeController of the same object and then starts the
 * pad's effect; a contact while the cube is not the active form does neither.
 */
#include "game/level/high_jump_collision_detection.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "game/characters/cube_controller.h"
#include "game/level/high_jump_controller.h"

namespace game {

void HighJumpCollisionDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(_highJump)) return;
    auto* cube = GetComponent<CubeController>();
    if (!cube || !cube->IsActiveForm()) return;
    cube->SetCanPerformHighJump(true);
    if (auto* pad = other.GetComponent<HighJumpController>()) pad->PlayCircleEffect();
}

}  // namespace game
