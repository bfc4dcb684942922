#pragma once
// Measurements of what a camera shows, used to place things relative to the visible area.
#include "engine/core/math.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraView {
public:
    // Half the visible width in world units.
    static float GetCameraX(const engine::Camera& camera);
    // World x of the view's right edge.
    static float GetCameraXEndpoint(const engine::Camera& camera);
    static float GetCameraXEndpoint(float cameraXPosition, float cameraX);
    // Whether the transform's position lies in the view (viewport x and y in [0, 1]).
    static bool IsInCameraBounds(const engine::Camera& camera, const engine::Transform& transform);
};

}  // namespace game
