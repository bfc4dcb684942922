#include "game/characters/wall_checker.h"

#include "engine/core/game_object.h"
#include "game/camera/calculate_camera_box.h"

namespace game {

void WallChecker::Awake() {
    RegisterInstance(*this);
    CalculateCameraBox::OnWallPositionCalculated.Add(this, &WallChecker::OnWallPositionCalculated);
}

void WallChecker::OnDestroy() {
    CalculateCameraBox::OnWallPositionCalculated.RemoveAll(this);
}

void WallChecker::OnWallPositionCalculated(float x) {
    transform().setLocalPosition({x, 0, 0});
}

}  // namespace game
