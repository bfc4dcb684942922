/*
 * Flies the ship from one held-or-not flag: Update records the finger each frame, and FixedUpdate
 * turns it into a target speed and a tilt that Steer applies to the body. Level state changes set
 * _defaultAngle, the centre of the allowed tilt, which both FixedUpdate and Steer clamp against.
 * Switching the ship on places it, seats the cube and makes it the active form; switching it off
 * releases the cube and restores the size. Steering and state changes are ignored while another
 * form is active.
 */
#include "game/characters/ship_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/cube_controller.h"
#include "game/characters/pilot_seat.h"
#include "game/save/character_data.h"
#include "game/state/input_manager.h"
#include "game/state/level_manager.h"

namespace game {

using engine::Vec2;

// 1.42 and 1.88 are x scales where a shrink and a grow end, so the small size has to lie below the
// first and the full size above the second.
ShipController::ShipController(const SceneReferences& scene)
    : FormController(Character::Ship, 1.42f, 1.88f, scene),
      _arrayOfSeats(scene.arrayOfSeats),
      _cube(scene.cube),
      _engineParticleEffect(scene.engineParticleEffect) {}

// _data must be set by now, and the object must still have its full scene scale, which becomes the
// size to grow back to.
void ShipController::Awake() {
    _levelStateChanged = {LevelManager::OnLevelStateChanged, this,
                          &ShipController::OnLevelStateChanged};
    ComputeShrinkTargets(_data->ship_Shrink);
}

void ShipController::OnEnable() {
    StartAtSpawn();
    _defaultAngle = 0;
    _rigidbody2D->setRotation(0);
    transform().setEulerAngles({0, 0, 0});
    SitCubeOnJet();
    if (const LevelManager* level = LevelManager::Instance())
        OnLevelStateChanged(level->GetLevelState());
    if (ActiveCharacterManager* characters = ActiveCharacterManager::Instance())
        characters->ChangeActiveCharacter(Character::Ship);
}

void ShipController::OnDisable() {
    // A ship going with its scene takes its seated pilot along: nothing to release then.
    if (!gameObject().destroyed()) DetachCubeFromJet();
    // Also clears the flags, so a shrink cut short here does not carry on at the next switch-on.
    RestoreFullSize();
    if (_engineParticleEffect) _engineParticleEffect->Stop(true);
}

// _defaultAngle is the middle of a 50 degree window: -25 to 25 when forward, -205 to -155 when
// mirrored, 155 to 205 in gravity. A new _seatIndex does not move a pilot already seated;
// SitCubeOnJet reads it at the next switch-on.
void ShipController::OnLevelStateChanged(LevelState levelState) {
    if (!IsActiveForm()) return;
    switch (levelState) {
        // A size portal ends mirroring and gravity: a ship turned round or upside down flies
        // forward again; one already forward keeps its tilt.
        case LevelState::Size:
            if (_defaultAngle == 0) break;
            [[fallthrough]];
        case LevelState::Forward:
            _defaultAngle = 0;
            _rigidbody2D->setRotation(0);
            transform().setEulerAngles({0, 0, 0});
            _seatIndex = 0;
            break;
        case LevelState::Mirrored:
            _defaultAngle = -180;
            _rigidbody2D->setRotation(-180);
            _seatIndex = 1;
            break;
        case LevelState::Gravity:
            _defaultAngle = 180;
            _rigidbody2D->setRotation(180);
            transform().setEulerAngles({0, 180, 180});
            _seatIndex = 0;
            break;
        case LevelState::Speed:
            break;
    }
}

void ShipController::SitCubeOnJet() {
    engine::GameObject* seat = _arrayOfSeats[static_cast<std::size_t>(_seatIndex)];
    // 0.65 is subtracted from the cube's local x and y scale, not multiplied: 1 becomes 0.35,
    // while 0.7 would leave 0.05 and is held at SeatPilot's minimum of 0.15.
    if (_cube && seat) SeatPilot(*_cube, *seat, 0.65f);
}

void ShipController::DetachCubeFromJet() {
    if (auto* cube = _cube ? _cube->GetComponent<CubeController>() : nullptr)
        cube->ResetToDefaultState();
}

void ShipController::Update() {
    // Runs before the active-form check, so a size change goes on even while another form is
    // active.
    ShrinkStep();
    const bool held = _inputManager && _inputManager->IsFingerPressedDown();
    if (!IsActiveForm()) return;
    if (held)
        _moveUp |= _moveUpMask;
    else
        _moveUp = 0;
}

// The lengths here and in IsTouchingTheRoof repeat those FixedUpdate passes to Steer; change them
// together.
bool ShipController::IsTouchingTheFloor() const {
    return CastRay({0, -1}, CurrentLevelState() == LevelState::Gravity ? 0.7f : 0.55f);
}

bool ShipController::IsTouchingTheRoof() const {
    return CastRay({0, 1}, CurrentLevelState() == LevelState::Gravity ? 1.0f : 0.55f);
}

namespace {

// An angle brought into (-180, 180] (-180 becomes 180).
float Signed180(float degrees) {
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 190 becomes
    // -170 and 540 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

}  // namespace

// With a step of 0.02 s the easing fraction is 0.11, so a ship at rest gains 1.375 of the 12.5 in
// its first step. The free turn aims at an angle relative to the current one, so it adds a steady
// 2.75 degrees per step until the clamp stops it. With ground in reach, `scrapeTurn` acts as
// degrees per second instead.
void ShipController::Steer(Vec2 target, Vec2 rayDirection, float rayLength, float freeTurn,
                           float scrapeTurn) {
    const float dt = engine::Time::fixedDeltaTime();
    const Vec2 v = _rigidbody2D->velocity();
    _rigidbody2D->setVelocity(v + (target - v) * std::clamp(dt * _lerpSpeed, 0.0f, 1.0f));
    const float current = _rigidbody2D->rotation();
    const float turned = !CastRay(rayDirection, rayLength)
                             ? LerpAngle(current, current + freeTurn, dt * _lerpSpeed)
                             : current + std::clamp(dt, 0.0f, 1.0f) * scrapeTurn;
    // The turn stays within the tilt limits too, so the nose never passes them between steps.
    _rigidbody2D->MoveRotation(
        std::clamp(turned, _defaultAngle - _rotationAngle, _defaultAngle + _rotationAngle));
}

void ShipController::FixedUpdate() {
    if (!IsActiveForm()) return;
    const float rotation = _rigidbody2D->rotation();
    const float clamped =
        std::clamp(rotation, _defaultAngle - _rotationAngle, _defaultAngle + _rotationAngle);
    // Pulls in a rotation that ended up outside the window before Steer builds the next turn on
    // it.
    if (clamped != rotation) _rigidbody2D->setRotation(clamped);

    const LevelState state = CurrentLevelState();
    const bool gravity = state == LevelState::Gravity;
    // Forward and Size tilt the nose up by adding; the mirrored and the upside-down ship by
    // subtracting.
    const float up = state == LevelState::Mirrored || gravity ? -_rotationAngle : _rotationAngle;
    // Scraping turns by the level rotation's own half turn (nothing while forward).
    const float w = Signed180(_defaultAngle);
    // Signed180 sends -180 to 180, so w and wBack are both 180 when mirrored or upside down.
    const float wBack = Signed180(-_defaultAngle);
    if (_moveUp & _moveUpMask) {
        // Play and Stop are called only on a change, as this branch runs every physics step while
        // the finger is held.
        if (_engineParticleEffect && !_engineParticleEffect->isPlaying())
            _engineParticleEffect->Play();
        Steer({0, gravity ? -_velocitySpeed : _velocitySpeed}, {0, 1}, gravity ? 1.0f : 0.55f, up,
              w);
    } else {
        if (_engineParticleEffect && _engineParticleEffect->isPlaying())
            _engineParticleEffect->Stop(true);
        Steer({0, gravity ? _velocitySpeed : -_velocitySpeed}, {0, -1}, gravity ? 0.7f : 0.55f, -up,
              wBack);
    }
}

Vec2 ShipController::GetFloorParticleEffectPosition() const {
    const Vec2 p = _rigidbody2D->position();
    switch (CurrentLevelState()) {
        case LevelState::Mirrored:
            return {p.x + 0.1f, p.y - 0.5f};
        case LevelState::Gravity:
            // The lower offset goes with the longer floor ray of the gravity state.
            return {p.x - 0.1f, p.y - 0.75f};
        default:
            return {p.x - 0.1f, p.y - 0.5f};
    }
}

Vec2 ShipController::GetRoofParticleEffectPosition() const {
    const Vec2 p(transform().position());
    return CurrentLevelState() == LevelState::Mirrored ? Vec2(p.x + 0.5f, p.y + 0.4f)
                                                       : Vec2(p.x - 0.5f, p.y + 0.4f);
}

void ShipController::WriteForm(engine::SnapshotWriter& out) const {
    FormController::WriteForm(out);
    out.Put(_moveUp);
    out.Put(_defaultAngle);
    out.Put(_seatIndex);
}

// The read order must match WriteForm, base state first. _defaultAngle is restored with the body's
// state so that the next FixedUpdate clamps the rotation against the right window.
void ShipController::ReadForm(engine::SnapshotReader& in) {
    FormController::ReadForm(in);
    in.Get(_moveUp);
    in.Get(_defaultAngle);
    in.Get(_seatIndex);
}

}  // namespace game
