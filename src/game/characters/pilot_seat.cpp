#include "game/characters/pilot_seat.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_types.h"
#include "game/characters/cube_controller.h"

namespace game {

namespace {
// A pilot never shrinks below this (a cube already small would otherwise turn inside out).
constexpr float kSmallestPilot = 0.15f;
}  // namespace

void SeatPilot(engine::GameObject& cube, engine::GameObject& seat, float shrinkBy) {
    auto* controller = cube.GetComponent<CubeController>();
    if (!controller) return;
    controller->EnableDisableCollider(false);
    controller->EnableDisableBody(engine::RigidbodyType2D::Kinematic);
    controller->FreezeUnfreezeRotation(true);
    engine::Transform& t = cube.transform();
    t.setRotation(engine::Quat(1, 0, 0, 0));
    cube.SetParent(&seat);
    t.setPosition(seat.transform().position());
    t.setLocalRotation(engine::Quat(1, 0, 0, 0));
    // z keeps its value: a zero scale would make the pilot's matrix impossible to invert.
    const engine::Vec3 s = t.localScale();
    t.setLocalScale(
        {std::max(s.x - shrinkBy, kSmallestPilot), std::max(s.y - shrinkBy, kSmallestPilot), s.z});
}

}  // namespace game
