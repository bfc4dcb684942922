/*
 * Runs the cube form: the intro run, held jumps, high jumps, the spin in the air, and the return
 * from being a vehicle's seated pilot. Update tests the ground and fires a pending high jump;
 * FixedUpdate uses that ground result to jump and spin. OnLevelStateChanged sets the direction of
 * spin and gravity, and the ground test, jump and trail point read the level state themselves.
 * OnEnable brings the cube back to a known state at the spawn point, which works only after Start
 * has taken the spawn manager.
 */
#include "game/characters/cube_controller.h"

#include "game/progress/level_stats_recorder.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/character_particle_manager.h"
#include "game/save/character_data.h"
#include "game/state/game_manager.h"
#include "game/state/input_manager.h"
#include "game/state/level_manager.h"
#include "game/state/spawn_point.h"

namespace game {

using engine::RigidbodyConstraints2D;
using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;

CubeController::CubeController(const SceneReferences& scene)
    : FormController(Character::Cube, 0.751f, 0.99f, scene),
      _heartEffect(scene.heartEffect),
      _characterParticleManager(scene.characterParticleManager) {}

// ---- lifecycle ----

void CubeController::Awake() {
    _levelStateChanged = {LevelManager::OnLevelStateChanged, this,
                          &CubeController::OnLevelStateChanged};
    _boxCollider2D = GetComponent<engine::BoxCollider2D>();
    // The jump vectors are worked out once here, so later changes to their data have no effect,
    // while rotation speeds are read at each jump. With a factor of 1.5 and a height of 20, for
    // example, the high jump would get 30.
    _jumpUpVector = {0, _jumpingHeight};
    _jumpDownVector = {0, -_jumpingHeight};
    _highJumpVector = {0, _data->cube_HighJump * _jumpingHeight};
    ComputeShrinkTargets(_data->cube_Shrink);
    // Taken before any shrinking, because ResetToDefaultState goes back to this scale.
    _defaultScale = transform().localScale();
}

void CubeController::Start() {
    _spawnManager = SpawnPoint::Instance();
    // Leaves X free, which the intro run needs to move the cube.
    _rigidbody2D->setConstraints(RigidbodyConstraints2D::FreezeRotation);
    MoveToSpawn();
}

void CubeController::OnEnable() {
    const GameManager* game = GameManager::Instance();
    // Switched on while the game is not running, the cube keeps its place and state. With no
    // GameManager at all the setup goes on.
    if (game && game->GetGameState() != GameState::Running) return;
    if (LevelManager::Instance()) OnLevelStateChanged(LevelManager::Instance()->GetLevelState());
    const SpawnPoint* spawn = SpawnPoint::Instance();
    if (spawn && spawn->IsFirstAttempt())
        _rigidbody2D->setConstraints(RigidbodyConstraints2D::FreezeRotation);
    // The very first switch-on comes before Start has taken the spawn manager: no move then.
    if (_spawnManager) MoveToSpawn();
    // Comes after the level state was applied and sets body type, constraints and gravity again,
    // so its values are the ones that stand.
    ResetToDefaultState();
    StartSequence(PlaceTrail());
}

engine::Sequence CubeController::PlaceTrail() {
    // The trail point is computed from the body's position, so it is read a moment after the
    // transform was moved. The wait counts real time and does not stretch when game time is slowed
    // or paused.
    co_await engine::WaitForSecondsRealtime(0.01);
    if (_characterParticleManager)
        _characterParticleManager->SetParticlePosition(Character::Cube, false);
}

void CubeController::OnDisable() {
    RestoreFullSize();
}

// ---- per frame and per step ----

void CubeController::Update() {
    if (_spawnManager && _spawnManager->IsFirstAttempt()) {
        // Compares distances from x = 0, so the cube must start farther out than the goal. With a
        // goal of -5, a cube at -10 keeps running and one at -4.9 is stopped.
        if (std::abs(transform().position().x) < std::abs(_spawnManager->GoalXPosition())) {
            // Replaces the whole set of constraints: from here X is fixed and rotation is free for
            // the spin.
            _rigidbody2D->setConstraints(RigidbodyConstraints2D::FreezePositionX);
            _rigidbody2D->setVelocity({0, 0});
            _spawnManager->StartRound();
        } else {
            // Set every frame with no vertical part, so gravity cannot build up a fall during the
            // run.
            _rigidbody2D->setVelocity({10, 0});
        }
    }
    // A cube seated in a vehicle skips this: its ground flag is not renewed and a pending high
    // jump is not fired.
    if (IsActiveForm()) {
        if (_canPerformHighJump) {
            _rigidbody2D->setVelocity(_highJumpVector);
            _rotationSpeed = _data->cube_HighJumpRotation;
            _canPerformHighJump = false;
        }
        _isGrounded = GroundedTest();
        // Means in the air for whatever reason, so a cube that drops off an edge spins as well.
        _isJumping = !_isGrounded;
    }
    ShrinkStep();
}

void CubeController::FixedUpdate() {
    const bool held = _inputManager && _inputManager->IsFingerPressedDown();
    // The finger is read as held, not as newly pressed, so holding it jumps again after every
    // landing. The ring flag allows a jump without ground.
    if (held && IsActiveForm() && (_isGrounded || _canPerformJumpRing)) {
        _isJumping = true;
        Jump();
        // The ground is left: the other steps of a slow frame, which see no new ground test,
        // must not jump (and count) again from it.
        _isGrounded = false;
    }
    // Tested after the jump, so the spin begins in the same step.
    if (_isJumping) Spin();
}

bool CubeController::GroundedTest() {
    if (!_boxCollider2D) return false;
    const engine::Bounds2D bounds = _boxCollider2D->bounds();
    const Vec2 direction = CurrentLevelState() == LevelState::Gravity ? Vec2(0, 1) : Vec2(0, -1);
    // Casts the collider's bounds, unrotated, by _extraHeight toward the side gravity pulls to. A
    // tilted cube has wider bounds than a level one, so its cast is wider too.
    return engine::Physics2D::BoxCast(bounds.center, bounds.size, 0, direction, _extraHeight,
                                      _raycasts, _combinedMasks) > 0;
}

void CubeController::Jump() {
    // The velocity is replaced, not added to, so a jump from a ring starts equally fast whether
    // the cube was rising or falling.
    _rigidbody2D->setVelocity(CurrentLevelState() == LevelState::Gravity ? _jumpDownVector
                                                                         : _jumpUpVector);
    _rotationSpeed = _data->cube_JumpRotation;
    // Each call counts as one jump in both statistics, so calling it twice for one take-off would
    // falsify them; without a recorder the jump goes uncounted.
    if (LevelStatsRecorder* stats = LevelStatsRecorder::Instance()) {
        stats->RecordTempJumps(1);
        stats->RecordTotalJumps(1);
    }
}

void CubeController::Spin() {
    if (!IsActiveForm()) return;
    // Degrees per step: with an angle of -90, a speed of 2 and a step of 0.02 s the cube turns by
    // -3.6.
    _rigidbody2D->MoveRotation(_rigidbody2D->rotation() +
                               _rotationAngle * engine::Time::fixedDeltaTime() * _rotationSpeed);
}

void CubeController::OnLevelStateChanged(LevelState levelState) {
    switch (levelState) {
        // A size portal ends mirroring and gravity, for the cube too: kept falling upwards, it
        // would lie on the ceiling testing for ground below it, and never jump again.
        case LevelState::Size:
        case LevelState::Forward:
            _rotationAngle = -_data->cube_RotationAngle;
            _rigidbody2D->setGravityScale(_data->cube_GravityScale);
            break;
        case LevelState::Mirrored:
            // Mirrored turns only the spin round; the gravity state below turns both spin and
            // gravity.
            _rotationAngle = _data->cube_RotationAngle;
            _rigidbody2D->setGravityScale(_data->cube_GravityScale);
            break;
        case LevelState::Gravity:
            _rotationAngle = _data->cube_RotationAngle;
            _rigidbody2D->setGravityScale(-_data->cube_GravityScale);
            break;
        // Keeps the spin and gravity set by the state before it.
        case LevelState::Speed:
            break;
    }
}

// ---- operations ----

void CubeController::MoveToSpawn() {
    if (_spawnManager) transform().setPosition(_spawnManager->GetSpawnPosition());
}

void CubeController::ResetToDefaultState() {
    // Undoes the seating in a vehicle. Detached first, because the local scale set next is
    // relative to the parent while there is one.
    gameObject().SetParent(nullptr);
    transform().setLocalScale(_defaultScale);
    EnableDisableCollider(true);
    EnableDisableBody(RigidbodyType2D::Dynamic);
    _rigidbody2D->setRotation(0);
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    // On the first attempt, or without a spawn manager, X stays free for the intro run. Later the
    // cube is held at its X position.
    if (_spawnManager && !_spawnManager->IsFirstAttempt())
        constraints = RigidbodyConstraints2D::FreezePositionX;
    _rigidbody2D->setConstraints(constraints);
    // A cube let out inside a gravity stretch falls upwards there, as one that entered it did:
    // the death rules read the level state, so falling down would end the attempt on landing.
    const bool upwards = CurrentLevelState() == LevelState::Gravity;
    _rigidbody2D->setGravityScale(upwards ? -_data->cube_GravityScale : _data->cube_GravityScale);
    // Drops jumps still pending from before, so they do not go off in the new attempt.
    _canPerformJumpRing = false;
    _canPerformHighJump = false;
}

void CubeController::EnableDisableCollider(bool enabled) {
    if (_boxCollider2D) _boxCollider2D->setEnabled(enabled);
}

void CubeController::EnableDisableBody(RigidbodyType2D type) {
    _rigidbody2D->setBodyType(type);
    // A kinematic body keeps its speed; a seated pilot must stay in its seat.
    if (type == RigidbodyType2D::Kinematic) {
        _rigidbody2D->setVelocity({0, 0});
        _rigidbody2D->setAngularVelocity(0);
    }
}

// Only the rotation constraint changes. With X frozen, true gives X and rotation, false gives X
// alone.
void CubeController::FreezeUnfreezeRotation(bool freeze) {
    RigidbodyConstraints2D c = _rigidbody2D->constraints();
    const bool x = engine::HasConstraint(c, RigidbodyConstraints2D::FreezePositionX);
    const bool y = engine::HasConstraint(c, RigidbodyConstraints2D::FreezePositionY);
    c = RigidbodyConstraints2D::None;
    if (x) c = c | RigidbodyConstraints2D::FreezePositionX;
    if (y) c = c | RigidbodyConstraints2D::FreezePositionY;
    if (freeze) c = c | RigidbodyConstraints2D::FreezeRotation;
    _rigidbody2D->setConstraints(c);
}

void CubeController::BlinkCube() {
    engine::Tweens& tweens = engine::Tweens::Get();
    for (engine::SpriteRenderer* part : {_firstPart, _secondPart}) {
        if (!part) continue;
        const engine::Color start = part->color();
        // The tween may outlive the renderer, so the callback holds a Ref and tests it before
        // writing the colour back.
        engine::Ref<engine::SpriteRenderer> target(part);
        tweens
            .To(*part, &engine::SpriteRenderer::color, &engine::SpriteRenderer::setColor,
                engine::Color(0, 0, 0, 0), 0.25f)
            .SetLoops(4)
            .OnComplete([target, start] {
                if (target) target->setColor(start);
            });
    }
    if (_heartEffect) _heartEffect->Play();
}

Vec2 CubeController::GetParticleEffectPosition() const {
    // The point lies 0.7 behind the cube and 0.35 toward the surface. For a body at (0, 2) that is
    // (-0.7, 1.65), under gravity (-0.7, 2.35) and mirrored (0.7, 1.65).
    const Vec2 p = _rigidbody2D->position();
    switch (CurrentLevelState()) {
        case LevelState::Gravity:
            return {p.x - 0.7f, p.y + 0.35f};
        case LevelState::Mirrored:
            return {p.x + 0.7f, p.y - 0.35f};
        default:
            return {p.x - 0.7f, p.y - 0.35f};
    }
}

void CubeController::WriteForm(engine::SnapshotWriter& out) const {
    FormController::WriteForm(out);
    out.Put(_isGrounded);
    // The sign of the spin was chosen at the last level state change, so it has to be stored for a
    // restored run to turn the right way.
    out.Put(_rotationAngle);
    out.Put(_isJumping);
    out.Put(_rotationSpeed);
    out.Put(_canPerformJumpRing);
    out.Put(_canPerformHighJump);
}

void CubeController::ReadForm(engine::SnapshotReader& in) {
    FormController::ReadForm(in);
    // Reads in the order WriteForm wrote; a change to one list must be made in the other.
    in.Get(_isGrounded);
    in.Get(_rotationAngle);
    in.Get(_isJumping);
    in.Get(_rotationSpeed);
    in.Get(_canPerformJumpRing);
    in.Get(_canPerformHighJump);
}

bool CubeController::StandsSafely() const {
    // The ground flag is the one from the last Update of the active cube. A pending ring or high
    // jump rules the spot out, as the cube would be about to leave it.
    return FormController::StandsSafely() && _isGrounded && !_canPerformJumpRing &&
           !_canPerformHighJump;
}

}  // namespace game
