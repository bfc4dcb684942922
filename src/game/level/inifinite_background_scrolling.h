#pragma once
// Scrolls the background slowly to the left and recycles its three tiles: a tile that has left
// the view on the left is put back two local units after the last one.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/play_state.h"

namespace engine {
class Camera;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class InifiniteBackgroundScrolling : public engine::Behaviour, public engine::SnapshotPart {
public:
    // The tiles, the camera deciding when a tile is recycled and the body moving them all; set in
    // the scene and owned by it.
    InifiniteBackgroundScrolling(std::array<engine::Transform*, 3> backgrounds,
                                 engine::Camera* camera, engine::Rigidbody2D* rigidbody2D)
        : _backgrounds(backgrounds), _camera(camera), _rigidbody2D(rigidbody2D) {}

    void StopMovingBackground();
    void ResumeMovingBackground();
    // Whether the transform's viewport x lies in [-0.5, 1] (y is not looked at).
    static bool IsInCameraBounds(const engine::Camera& camera, const engine::Transform& transform);

    // Stops.
    void Awake() override;
    void Start() override;

    // The background's body and where each tile stands, with the next tile to move.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;
    // Moves the background and recycles at most one tile.
    void FixedUpdate() override;

private:
    std::array<engine::Transform*, 3> _backgrounds;
    engine::Camera* _camera;
    engine::Rigidbody2D* _rigidbody2D;
    static constexpr float _speed = 0.8f;
    int _index = 0;
    int _position = 4;
    engine::Vec2 _direction{-1, 0};
    PlayStateRegistration _playState;
};

}  // namespace game
