/*
 * Derives the horizontal extent of an orthographic view from its half-height and aspect ratio, and
 * tests positions in viewport space.
 */
#include "game/camera/camera_view.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {

float CameraView::GetCameraX(const engine::Camera& camera) {
    // The orthographic size is half the visible height, so a size of 5 at an aspect of 1.6 gives
    // 8.
    return camera.orthographicSize() * camera.aspect();
}

float CameraView::GetCameraXEndpoint(const engine::Camera& camera) {
    return GetCameraXEndpoint(camera.transform().position().x, GetCameraX(camera));
}

float CameraView::GetCameraXEndpoint(float cameraXPosition, float cameraX) {
    return cameraXPosition + cameraX;
}

bool CameraView::IsInCameraBounds(const engine::Camera& camera,
                                  const engine::Transform& transform) {
    const engine::Vec3 v = camera.WorldToViewportPoint(transform.position());
    // The edges count as inside, and v.z plays no part.
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

}  // namespace game
