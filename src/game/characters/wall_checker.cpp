/*
 * Moves its object whenever the camera box announces a new wall position.
 */
#include "game/characters/wall_checker.h"

#include "engine/core/game_object.h"
#include "game/camera/calculate_camera_box.h"

namespace game {

void WallChecker::Awake() {
    RegisterInstance(*this);
    _wallPositionCalculated = {CalculateCameraBox::OnWallPositionCalculated, this,
                               &WallChecker::OnWallPositionCalculated};
}

// The position is local, so x counts from the parent.
void WallChecker::OnWallPositionCalculated(float x) {
    transform().setLocalPosition({x, 0, 0});
}

}  // namespace game
