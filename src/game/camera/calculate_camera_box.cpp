/*
 * Waits for the end of the frame before measuring, so a camera size set earlier in that frame
 * counts. Listeners must subscribe before then to get the value.
 */
#include "game/camera/calculate_camera_box.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace game {

void CalculateCameraBox::Awake() {
    StartSequence(Calculate());
}

engine::Sequence CalculateCameraBox::Calculate() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    co_await engine::EndOfFrame{};
    if (!camera) co_return;
    _sizeY = 2 * camera->orthographicSize();
    _ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    _sizeX = _sizeY * _ratio;
    // An orthographic size of 5 at 1920x1080 gives about 8.89 - 5 = 3.89; a portrait screen gives
    // a negative value.
    OnWallPositionCalculated.Raise(_sizeX / 2 - _sizeY / 2);
}

}  // namespace game
