#include "game/characters/wall_checker.h"

#include "engine/core/game_object.h"
#include "game/camera/calculate_camera_box.h"

namespace game {

void WallChecker::Awake() {
    if (!_instance) _instance = this;
    CalculateCameraBox::OnWallPositionCalculated.Add(this, &WallChecker::OnWallPositionCalculated);
}

void WallChecker::OnDestroy() {
    CalculateCameraBox::OnWallPositionCalculated.RemoveAll(this);
    if (_instance == this) _instance = nullptr;
}

void WallChecker::OnWallPositionCalculated(float x) {
    transform().setLocalPosition({x, 0, 0});
}

}  // namespace game
