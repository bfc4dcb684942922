#pragma once
// Seats the cube in a vehicle (the ship or the UFO) as its pilot: no collider, a kinematic body
// with its rotation frozen, upright, a child of `seat` at the seat's position, shrunk by
// `shrinkBy` on x and y. CubeController::ResetToDefaultState sets it free again.
namespace engine {
class GameObject;
}

namespace game {

void SeatPilot(engine::GameObject& cube, engine::GameObject& seat, float shrinkBy);

}  // namespace game
