/*
 * Sets the cube's ring flag when it enters a tagged trigger and clears it on leaving, in both
 * cases only while the cube is the active form.
 */
#include "game/level/jump_ring_collision_detection.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "game/characters/cube_controller.h"
#include "game/level/jump_ring_controller.h"

namespace game {

void JumpRingCollisionDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.CompareTag(_jumpRing)) return;
    auto* cube = GetComponent<CubeController>();
    if (!cube || !cube->IsActiveForm()) return;
    // The ground is tested at entry only: a cube that rolls in and jumps inside the ring is not
    // given the flag here.
    if (!cube->GroundedTest()) cube->SetCanPerformJumpRing(true);
    if (auto* ring = other.GetComponent<JumpRingController>()) ring->PlayCircleEffect();
}

void JumpRingCollisionDetection::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.CompareTag(_jumpRing)) return;
    if (auto* cube = GetComponent<CubeController>(); cube && cube->IsActiveForm())
        cube->SetCanPerformJumpRing(false);
}

}  // namespace game
