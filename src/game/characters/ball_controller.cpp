/*
 * Drives the ball through its rigid body: Update turns the gravity round on a held touch,
 * FixedUpdate imposes the spin. The gravity direction is held twice, in _bit and in the sign of
 * the gravity scale. The flip is computed from _bit, while the ground ray and the trail point read
 * the sign, so both must change together.
 */
#include "game/characters/ball_controller.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "game/common/bit_toggling.h"
#include "game/save/character_data.h"
#include "game/state/input_manager.h"
#include "game/state/level_manager.h"

namespace game {

using engine::Vec2;

void BallController::Awake() {
    _levelStateChanged = {LevelManager::OnLevelStateChanged, this,
                          &BallController::OnLevelStateChanged};
    ComputeShrinkTargets(_data->ball_Shrink);
}

void BallController::OnEnable() {
    StartAtSpawn();
    _bit = _downwardMask;
    _rigidbody2D->setGravityScale(_data->ball_GravityScale);
    // Takes over the level state already in force, so the spin has the right sign before the next
    // change is reported.
    if (const LevelManager* level = LevelManager::Instance())
        OnLevelStateChanged(level->GetLevelState());
}

void BallController::OnDisable() {
    RestoreFullSize();
}

void BallController::OnLevelStateChanged(LevelState levelState) {
    _rotationAngle =
        levelState == LevelState::Mirrored ? _data->ball_Rotation : -_data->ball_Rotation;
}

bool BallController::GravityPointsUp() const {
    // Relies on ball_GravityScale being positive; a scale of 0 counts as pointing down.
    return _rigidbody2D->gravityScale() < 0;
}

bool BallController::IsGrounded() const {
    return CastRay(GravityPointsUp() ? Vec2(0, 1) : Vec2(0, -1), 0.925f);
}

Vec2 BallController::GetParticleEffectPosition() const {
    const Vec2 p = _rigidbody2D->position();
    return GravityPointsUp() ? Vec2(p.x, p.y + 0.65f) : Vec2(p.x, p.y - 0.65f);
}

void BallController::Update() {
    ShrinkStep();
    // After a flip the ray points to the far side and finds nothing until the ball gets there.
    // This keeps a held finger from flipping it every frame in open space.
    if (!(_inputManager && _inputManager->IsFingerPressedDown()) || !IsGrounded()) return;
    _bit = BitToggling::ToggleBit(_bit, _upwardMask);
    // From _bit 0 a flip gives 1 and a negative scale; the next gives 0 and a positive one.
    _rigidbody2D->setGravityScale((_bit & _upwardMask) ? -_data->ball_GravityScale
                                                       : _data->ball_GravityScale);
}

void BallController::FixedUpdate() {
    // Set anew in every step, so friction and contacts cannot wear the spin down.
    _rigidbody2D->setAngularVelocity(_rotationAngle);
}

void BallController::WriteForm(engine::SnapshotWriter& out) const {
    FormController::WriteForm(out);
    out.Put(_rotationAngle);
    out.Put(_bit);
}

void BallController::ReadForm(engine::SnapshotReader& in) {
    FormController::ReadForm(in);
    // Same order as in WriteForm, base part first; a field added to one must be added to the other
    // at the same place.
    in.Get(_rotationAngle);
    in.Get(_bit);
}

bool BallController::StandsSafely() const {
    return FormController::StandsSafely() && Resting();
}

}  // namespace game
