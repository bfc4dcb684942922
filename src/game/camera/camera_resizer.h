#pragma once
// Fits the camera to the screen: it shows at least m_height above and below its centre and at
// least m_width to either side.
#include "engine/core/behaviour.h"

namespace engine {
class Camera;
}

namespace game {

class CameraResizer : public engine::Behaviour {
public:
    // Minimum half-height and half-width in world units, set in the scene.
    CameraResizer(engine::Camera* mainCamera, float height, float width)
        : _mainCamera(mainCamera), m_height(height), m_width(width) {}

    void Resize();
    void Start() override { Resize(); }

private:
    engine::Camera* _mainCamera;
    float m_height;
    float m_width;
};

}  // namespace game
