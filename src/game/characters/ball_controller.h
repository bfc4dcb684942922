#pragma once
// The ball: rolls at a constant spin and, whenever the finger is held while it touches ground,
// turns its own gravity round and falls to the other side, where the next held touch sends it
// back. Its gravity is its own: the gravity state of the level does not touch it, and only the
// mirrored state turns its spin round.
#include "engine/core/math.h"
#include "engine/core/subscription.h"
#include "game/characters/form_controller.h"

namespace game {

class BallController : public FormController {
public:
    explicit BallController(const FormReferences& scene)
        : FormController(Character::Ball, 1.02f, 1.349f, scene) {}

    // A ray from the ball, 0.925 long, in the direction of its gravity finds ground.
    bool IsGrounded() const;
    // Where the trail goes: 0.65 from the centre on the side of its gravity.
    engine::Vec2 GetParticleEffectPosition() const;

    void Awake() override;
    void WriteForm(engine::SnapshotWriter& out) const override;
    void ReadForm(engine::SnapshotReader& in) override;
    bool StandsSafely() const override;
    // Moves to the spawn point with its gravity pointing down.
    void OnEnable() override;
    void OnDisable() override;
    // Shrink and grow; the flip while held on ground.
    void Update() override;
    // The roll.
    void FixedUpdate() override;

private:
    void OnLevelStateChanged(LevelState levelState);
    bool GravityPointsUp() const;

    float _rotationAngle = -360;  // degrees per second
    int _bit = 0;                 // bit 1 set while the ball's gravity points up
    static constexpr int _downwardMask = 0;
    static constexpr int _upwardMask = 1;
    engine::Subscription _levelStateChanged;
};

}  // namespace game
