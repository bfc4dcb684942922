/*
 * Turns a finger press into one short rise, then hands the body back to gravity. JumpUp flips
 * three one-bit flags, sets gravity and velocity and starts Cooldown, whose end calls JumpDown to
 * flip the flags back and restore gravity. FixedUpdate reads the same flags to choose between
 * tilting and levelling. Because the flags are flipped rather than assigned, JumpUp and JumpDown
 * must alternate; ResetHop assigns the resting state in Awake and on each enable.
 */
#include "game/characters/ufo_controller.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "game/characters/cube_controller.h"
#include "game/characters/pilot_seat.h"
#include "game/common/bit_toggling.h"
#include "game/save/character_data.h"
#include "game/state/input_manager.h"
#include "game/state/spawn_point.h"

namespace game {

using engine::Vec2;

UFOController::UFOController(const SceneReferences& scene)
    : FormController(Character::UFO, 1.02f, 1.349f, scene),
      _cube(scene.cube),
      _seat(scene.seat),
      _engineEffect(scene.engineEffect) {}

void UFOController::Awake() {
    _fingerPressed = {InputManager::OnFingerPressedDown, this, &UFOController::JumpUp};
    ResetHop();
    _rigidbody2D->setGravityScale(_downGravity);
    ComputeShrinkTargets(_data->ufo_Shrink);
}

void UFOController::ResetHop() {
    _jumpBit = 1;
    _rotateTo10Bit = 0;
    _rotateTo0Bit = 1;
}

void UFOController::OnEnable() {
    StartAtSpawn();
    _rigidbody2D->setGravityScale(_downGravity);
    _rigidbody2D->setRotation(0);
    ResetHop();
    if (_cube && _seat) SeatPilot(*_cube, *_seat, 0.75f);
}

void UFOController::OnDisable() {
    // A UFO going with its scene takes its seated pilot along: nothing to release then.
    if (!gameObject().destroyed()) DetachCubeFromUFO();
    RestoreFullSize();
    if (_engineEffect) _engineEffect->Stop(true);
}

void UFOController::DetachCubeFromUFO() {
    if (auto* cube = _cube ? _cube->GetComponent<CubeController>() : nullptr)
        cube->ResetToDefaultState();
}

void UFOController::JumpUp() {
    // The subscription made in Awake is not dropped by OnDisable, so a press can arrive while the
    // UFO is inactive and has to be refused here.
    if (!gameObject().activeInHierarchy() || !(_jumpBit & _toggledOnMask)) return;
    _jumpBit = BitToggling::ToggleBit(_jumpBit, _toggledOnMask);
    _rotateTo10Bit = BitToggling::ToggleBit(_rotateTo10Bit, _toggledOnMask);
    _rotateTo0Bit = BitToggling::ToggleBit(_rotateTo0Bit, _toggledOnMask);
    _rigidbody2D->setGravityScale(_upGravity);
    // Velocity is replaced, not added to, so an earlier fall does not weaken the hop: it gains
    // about 5 * 0.15 = 0.75 units while gravity is off.
    _rigidbody2D->setVelocity(Vec2(0, 1) * _velocityHeight);
    StartSequence(Cooldown());
    if (_engineEffect) _engineEffect->Play();
}

engine::Sequence UFOController::Cooldown() {
    co_await engine::WaitForSeconds(_waitForSeconds);
    JumpDown();
}

void UFOController::JumpDown() {
    // XOR with 1 undoes JumpUp's flips: 0, 1, 0 becomes 1, 0, 1. Without a JumpUp before it, this
    // would block hops and start the tilt.
    _jumpBit = BitToggling::ToggleBit(_jumpBit, _toggledOnMask);
    _rotateTo10Bit = BitToggling::ToggleBit(_rotateTo10Bit, _toggledOnMask);
    _rotateTo0Bit = BitToggling::ToggleBit(_rotateTo0Bit, _toggledOnMask);
    _rigidbody2D->setGravityScale(_downGravity);
}

void UFOController::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    const bool mirrored = CurrentLevelState() == LevelState::Mirrored;
    _rigidbody2D->setAngularVelocity(0);
    const float low = mirrored ? 0.0f : -20.0f, high = mirrored ? 20.0f : 0.0f;
    const float rotation = _rigidbody2D->rotation();
    // Mirroring swaps the allowed side, so a tilt of -12 becomes 0 on the first mirrored step.
    const float clamped = std::clamp(rotation, low, high);
    if (clamped != rotation) _rigidbody2D->setRotation(clamped);
    if (_rotateTo10Bit & _toggledOnMask) {
        // The target moves with the current tilt, so the turn keeps its pace: a 0.02 s step covers
        // a tenth of ufo_Rotation until the limit stops it.
        const float target = clamped + (mirrored ? _data->ufo_Rotation : -_data->ufo_Rotation);
        // The turn stays within the limits too, so the tilt never passes them between steps.
        _rigidbody2D->MoveRotation(std::clamp(LerpAngle(clamped, target, dt * 5), low, high));
    } else if (_rotateTo0Bit & _toggledOnMask) {
        // Removes the fraction dt of the remaining tilt, so levelling slows near 0: a 0.02 s step
        // takes -10 to -9.8.
        _rigidbody2D->setRotation(clamped + (0 - clamped) * std::clamp(dt, 0.0f, 1.0f));
    }
}

void UFOController::Update() {
    ShrinkStep();
    if (!IsActiveForm()) return;
    // The UFO keeps to the spawn point's x (where its frozen x was put) and its height follows
    // the physics.
    const SpawnPoint* spawn = SpawnPoint::Instance();
    if (!spawn) return;
    const engine::Vec3 p = transform().position();
    const float x = spawn->GetSpawnPosition().x;
    if (p.x != x) transform().setPosition({x, p.y, p.z});
}

bool UFOController::IsTouchingTheFloor() const {
    return CastRay({0, -1}, 0.835f);
}

bool UFOController::IsTouchingTheRoof() const {
    return CastRay({0, 1}, 1.2f);
}

Vec2 UFOController::GetParticleEffectPosition() const {
    const Vec2 p = _rigidbody2D->position();
    return IsTouchingTheFloor() ? Vec2(p.x, p.y - 0.55f) : Vec2(p.x, p.y + 0.75f);
}

void UFOController::WriteForm(engine::SnapshotWriter& out) const {
    FormController::WriteForm(out);
    // ReadForm must get these in the same order, after the base part.
    out.Put(_jumpBit);
    out.Put(_rotateTo10Bit);
    out.Put(_rotateTo0Bit);
}

void UFOController::ReadForm(engine::SnapshotReader& in) {
    // A snapshot is never taken in a hop's cooldown (StandsSafely): none is running then.
    StopAllSequences();
    FormController::ReadForm(in);
    in.Get(_jumpBit);
    in.Get(_rotateTo10Bit);
    in.Get(_rotateTo0Bit);
}

bool UFOController::StandsSafely() const {
    // WriteForm does not record the running Cooldown, so a snapshot taken mid-rise would restore
    // flags that nothing flips back.
    return FormController::StandsSafely() && (_jumpBit & _toggledOnMask) && Resting();
}

}  // namespace game
