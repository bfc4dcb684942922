#pragma once
// Slides the level root (and with it the whole level) towards the character, one body move per
// physics step. Stopped on creation; play starts it.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/singleton.h"
#include "engine/core/subscription.h"
#include "game/common/types.h"
#include "game/state/play_state.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class MovePlatform : public engine::Behaviour,
                     public engine::Singleton<MovePlatform>,
                     public engine::SnapshotPart {
public:
    float Speed() const { return _speed; }
    engine::Vec2 Direction() const { return _direction; }

    // The root stops (every axis frozen; the per-step move request then does nothing).
    void StopMovingPlatform();
    // The root moves again, along x only.
    void ResumeMovingPlatform();
    // Back to the world position the root had when it was created.
    void ResetPlatformPosition();
    void SetPlatformSpeed(PlatformSpeed platformSpeed);

    // Registers itself, subscribes to level-state changes, remembers the start and stops.
    void Awake() override;
    // Moves the body along the direction.
    void FixedUpdate() override;

    // The root's place and turn (mirrored), its body, its speed and how far it has come.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;

private:
    void OnLevelStateChanged(LevelState levelState);
    // Speed portals (and the restart) change the speed through here.
    void OnSpeedChanged(PlatformSpeed platformSpeed);

    static constexpr float _constSpeed = 10;
    engine::Rigidbody2D* _rigidbody2D = nullptr;
    engine::Vec2 _direction{-1, 0};
    float _speed = _constSpeed;
    // Speed factors indexed by PlatformSpeed.
    std::array<float, 5> _arrayOfSpeeds{0.807f, 1.0f, 1.243f, 1.502f, 1.849f};
    PlatformSpeed _platformSpeed{};
    engine::Vec3 _initialPositon{0, 0, 0};
    engine::Subscription _levelStateChanged;
    engine::Subscription _speedChanged;
    // How far the root has moved from _initialPositon, kept in double and turned into the
    // position afresh each step: adding each float step to a float position drifts by whole
    // units over a long level, and a recorded run would no longer meet its obstacles.
    glm::dvec2 _travelled{0, 0};
    PlayStateRegistration _playState;
};

}  // namespace game
