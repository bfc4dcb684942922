#pragma once
// The cube: runs in from the left at the start of a level, jumps straight up while the finger is
// held and it stands on something, spins while airborne and lets physics settle it on a face,
// shrinks and grows at size portals, follows the level state and blinks on respawn.
#include <array>

#include "engine/core/math.h"
#include "engine/core/subscription.h"
#include "engine/physics/physics_types.h"
#include "game/characters/form_controller.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

namespace game {

class CharacterParticleManager;
class SpawnPoint;

class CubeController : public FormController {
public:
    // Set in the scene and owned by it. The two parts are drawn by the cube's TwoPartShape; the
    // cube only blinks them.
    struct SceneReferences : FormReferences {
        engine::ParticleSystem* heartEffect = nullptr;
        CharacterParticleManager* characterParticleManager = nullptr;  // the ground trail
    };
    explicit CubeController(const SceneReferences& scene);

    bool IsCubeGrounded() const { return _isGrounded; }
    void SetCanPerformJumpRing(bool value) { _canPerformJumpRing = value; }
    void SetCanPerformHighJump(bool value) { _canPerformHighJump = value; }

    // A free, upright, full-size cube again (also when a vehicle releases it), falling the way
    // the level state says.
    void ResetToDefaultState();
    void EnableDisableCollider(bool enabled);
    void EnableDisableBody(engine::RigidbodyType2D type);
    void FreezeUnfreezeRotation(bool freeze);
    // A fresh ground test (the box cast under the cube, or above it in the gravity state).
    bool GroundedTest();
    // The respawn blink: both parts fade out four times, then show again.
    void BlinkCube();
    // Where the ground trail goes, from the body's position and the level state.
    engine::Vec2 GetParticleEffectPosition() const;

    void Awake() override;
    void WriteForm(engine::SnapshotWriter& out) const override;
    void ReadForm(engine::SnapshotReader& in) override;
    bool StandsSafely() const override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Intro run, high jump, ground test, shrink and grow.
    void Update() override;
    // Jump while held and grounded; spin while airborne.
    void FixedUpdate() override;

private:
    void OnLevelStateChanged(LevelState levelState);
    void Jump();
    void Spin();
    void MoveToSpawn();
    // Places the trail a moment after the switch-on, once the cube stands where it starts.
    engine::Sequence PlaceTrail();

    engine::ParticleSystem* _heartEffect;
    CharacterParticleManager* _characterParticleManager;
    SpawnPoint* _spawnManager = nullptr;
    engine::BoxCollider2D* _boxCollider2D = nullptr;
    bool _isGrounded = false;
    static constexpr float _jumpingHeight = 31.5f;
    static constexpr float _extraHeight = 0.025f;
    float _rotationAngle = -180;
    bool _isJumping = false;
    engine::Vec2 _jumpUpVector{0, 0};
    engine::Vec2 _jumpDownVector{0, 0};
    engine::Vec2 _highJumpVector{0, 0};
    float _rotationSpeed = 2.5f;
    bool _canPerformJumpRing = false;
    bool _canPerformHighJump = false;
    engine::Vec3 _defaultScale{1, 1, 1};
    std::array<engine::RaycastHit2D, 1> _raycasts{};
    engine::Subscription _levelStateChanged;
};

}  // namespace game
