#pragma once
// On each character object: at a mirror or un-mirror portal, the active form and the camera move
// to the portal's x (where the portal is once the level has turned), so that the recentring that
// follows puts the character on the side of the view the level now comes from, with the camera
// on the portal. The level then goes on with what lies beyond the portal, turned round.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/subscription.h"

namespace engine {
class Camera;
}

namespace game {

class MirrorActivator : public engine::Behaviour {
public:
    // The scene camera, set in the scene and owned by it.
    explicit MirrorActivator(engine::Camera* mainCamera) : _mainCamera(mainCamera) {}

    // Subscribes to the mirror portals.
    void Awake() override;

private:
    void OnMirrorPortal(engine::Vec3 portalPosition);

    engine::Camera* _mainCamera;
    engine::Subscription _mirrorPortal;
};

}  // namespace game
