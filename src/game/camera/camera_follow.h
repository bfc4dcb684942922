#pragma once
// Follows the cube vertically, after every frame's updates: up as soon as it climbs past the
// upper offset, down only while the finger is lifted, and never below y = 0 on its own.
// The same rule runs a second time on the cube as it is drawn between physics steps; the camera
// is drawn from that result, so the cube never shivers against the level on screen.
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/common/types.h"
#include "game/state/play_state.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class CameraFollow : public engine::Behaviour, public engine::SnapshotPart {
public:
    // The level camera and the followed transform (the cube's), set in the scene and owned by it.
    CameraFollow(engine::Camera* mainCamera, engine::Transform* cube)
        : _mainCamera(mainCamera), _cube(cube) {}

    // Back to the start height (y 0).
    void ResetCameraPosition();
    // Fits the offsets to the active form: the cube may rise to 4.5 below the top edge, the
    // other forms to the edge itself.
    void CalculateOffsets(Character activeCharacter);

    float UpperYOffset() const { return _upperYOffset; }

    // Remembers the start (with y 0).
    void Awake() override;
    void LateUpdate() override;

    // The camera's place and how it is drawn, with the follow's offsets and heights.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;

private:
    // The height this object moves to this frame to follow `target`, or nothing.
    std::optional<float> FollowedY(float cameraY, float ownY, float target) const;

    engine::Camera* _mainCamera;
    engine::Transform* _cube;
    float _upperYOffset = 0;
    float _lowerYOffset = 0;
    static constexpr float _lerpSpeed = 0.95f;
    engine::Vec3 _initialPosition{0, 0, 0};
    float _lastY = 0;   // the camera height after the last frame's follow
    float _drawnY = 0;  // the camera height as drawn
    PlayStateRegistration _playState;
};

}  // namespace game
