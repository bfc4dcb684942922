#pragma once
// The cube: runs in from the left at the start of a level, jumps straight up while the finger is
// held and it stands on something, spins while airborne and lets physics settle it on a face,
// shrinks and grows at size portals, follows the level state and blinks on respawn.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/subscription.h"
#include "engine/physics/physics_types.h"
#include "game/common/types.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ActiveCharacterManager;
class InputManager;
class LevelManager;
class SpawnPoint;
struct CharacterData;

class CubeController : public engine::Behaviour {
public:
    // Set in the scene; the scene (or the run, for the data record) owns them. The two parts are
    // drawn by the cube's TwoPartShape; the cube only blinks them.
    struct SceneReferences {
        InputManager* inputManager = nullptr;
        const CharacterData* data = nullptr;
        engine::Rigidbody2D* rigidbody2D = nullptr;
        engine::SpriteRenderer* firstPart = nullptr;
        engine::SpriteRenderer* secondPart = nullptr;
        engine::ParticleSystem* heartEffect = nullptr;
    };
    explicit CubeController(const SceneReferences& scene);

    bool IsCubeGrounded() const { return _isGrounded; }
    void SetCanShrinkDown(bool value) { _canShrinkDown = value; }
    void SetCanShrinkUp(bool value) { _canShrinkUp = value; }
    void SetCanPerformJumpRing(bool value) { _canPerformJumpRing = value; }
    void SetCanPerformHighJump(bool value) { _canPerformHighJump = value; }

    // A free, upright, full-size cube again (also when a vehicle releases it).
    void ResetToDefaultState();
    void EnableDisableCollider(bool enabled);
    void EnableDisableBody(engine::RigidbodyType2D type);
    void FreezeUnfreezeRotation(bool freeze);
    // The respawn blink: both parts fade out four times, then show again.
    void BlinkCube();
    // Where the ground trail goes, from the body's position and the level state.
    engine::Vec2 GetParticleEffectPosition() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Intro run, high jump, ground test, shrink and grow.
    void Update() override;
    // Jump while held and grounded; spin while airborne.
    void FixedUpdate() override;

private:
    void OnLevelStateChanged(LevelState levelState);
    bool IsActiveForm() const;
    bool GroundedTest();
    void Jump();
    void Spin();
    void MoveToSpawn();
    void ScaleTowards(const engine::Vec3& target);
    LevelState CurrentLevelState() const;

    InputManager* _inputManager;
    LevelManager* _levelManager = nullptr;
    ActiveCharacterManager* _activeCharacterManager = nullptr;
    const CharacterData* _data;
    engine::Rigidbody2D* _rigidbody2D;
    engine::SpriteRenderer* _firstPart;
    engine::SpriteRenderer* _secondPart;
    engine::ParticleSystem* _heartEffect;
    SpawnPoint* _spawnManager = nullptr;
    engine::BoxCollider2D* _boxCollider2D = nullptr;
    Character _thisCharacter = Character::Cube;
    int _terrainLayerMask = 0;
    int _extraTerrainLayerMask = 0;
    int _platformLayerMask = 0;
    int _combinedMasks = 0;
    bool _isGrounded = false;
    static constexpr float _jumpingHeight = 31.5f;
    static constexpr float _extraHeight = 0.025f;
    float _rotationAngle = -180;
    bool _isJumping = false;
    engine::Vec2 _jumpUpVector{0, 0};
    engine::Vec2 _jumpDownVector{0, 0};
    engine::Vec2 _highJumpVector{0, 0};
    engine::Vec3 _shrinkDown{1, 1, 1};
    engine::Vec3 _shrinkUp{1, 1, 1};
    bool _canShrinkDown = false;
    bool _canShrinkUp = false;
    float _rotationSpeed = 2.5f;
    bool _canPerformJumpRing = false;
    bool _canPerformHighJump = false;
    engine::Vec3 _defaultScale{1, 1, 1};
    std::array<engine::RaycastHit2D, 1> _raycasts{};
    engine::Subscription _levelStateChanged;
};

}  // namespace game
