/*
 * Each physics step adds direction times speed to a running total and asks the body to move to the
 * start position plus that total. Level-state and speed events only change direction, turn and
 * speed, which the next step picks up. Stopping and resuming go through the body's constraints,
 * which the step reads back to decide which axes count. Awake has to come first, since it finds
 * the body and records the start.
 */
#include "game/level/move_platform.h"

#include "engine/core/game_object.h"
#include "engine/core/object_snapshot.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "game/level/portal_detector.h"
#include "game/state/level_manager.h"

namespace game {

using engine::RigidbodyConstraints2D;

void MovePlatform::Awake() {
    RegisterInstance(*this);
    _levelStateChanged = {LevelManager::OnLevelStateChanged, this,
                          &MovePlatform::OnLevelStateChanged};
    _speedChanged = {PortalDetector::OnSpeedChanged, this, &MovePlatform::OnSpeedChanged};
    _rigidbody2D = GetComponent<engine::Rigidbody2D>();
    _speed = _constSpeed;
    _direction = {-1, 0};
    _initialPositon = transform().position();
    StopMovingPlatform();
    _playState.Register(*this, PlayState::Phase::Switches);
}

void MovePlatform::CaptureState(engine::SnapshotWriter& out) const {
    engine::WriteObject(out, gameObject());
    if (_rigidbody2D) _rigidbody2D->WriteState(out);
    out.Put(_direction);
    out.Put(_speed);
    out.Put(_platformSpeed);
    out.Put(_travelled);
}

// Reads in the order CaptureState writes, so a field added to one needs the same place in the
// other. The start position is not stored: the restored distance counts from this root's own
// start.
void MovePlatform::RestoreState(engine::SnapshotReader& in) {
    engine::ReadObject(in, gameObject());
    if (_rigidbody2D) _rigidbody2D->ReadState(in);
    in.Get(_direction);
    in.Get(_speed);
    in.Get(_platformSpeed);
    in.Get(_travelled);
}

void MovePlatform::StopMovingPlatform() {
    if (_rigidbody2D) _rigidbody2D->setConstraints(RigidbodyConstraints2D::FreezeAll);
}

void MovePlatform::ResumeMovingPlatform() {
    if (_rigidbody2D)
        _rigidbody2D->setConstraints(RigidbodyConstraints2D::FreezePositionY |
                                     RigidbodyConstraints2D::FreezeRotation);
}

void MovePlatform::ResetPlatformPosition() {
    // Position and distance go back together; with the old distance kept, the next moving step
    // would put the root back where it was.
    transform().setPosition(_initialPositon);
    _travelled = {0, 0};
}

void MovePlatform::SetPlatformSpeed(PlatformSpeed platformSpeed) {
    OnSpeedChanged(platformSpeed);
}

void MovePlatform::OnSpeedChanged(PlatformSpeed platformSpeed) {
    _platformSpeed = platformSpeed;
    // Value 2 gives 1.243 * 10 = 12.43; a value past the five factors makes at() throw.
    _speed = _arrayOfSpeeds.at(static_cast<std::size_t>(platformSpeed)) * _constSpeed;
}

void MovePlatform::OnLevelStateChanged(LevelState levelState) {
    if (levelState == LevelState::Mirrored) {
        _direction = {1, 0};
        // With the root at -50, the half turn takes a child at local x 50 from world 0 to -100, so
        // the root now has to travel towards +x to bring the rest of the level in.
        transform().setEulerAngles({0, 180, 0});
    } else {
        _direction = {-1, 0};
        transform().setEulerAngles({0, 0, 0});
    }
}

void MovePlatform::FixedUpdate() {
    if (!_rigidbody2D) return;
    const float length = glm::length(_direction);
    const engine::Vec2 direction = length > 0.00001f ? _direction / length : engine::Vec2(0, 0);
    // A stopped root does not move: only what it can travel counts.
    const auto frozen = _rigidbody2D->constraints();
    const glm::dvec2 step =
        glm::dvec2(direction) * static_cast<double>(_speed * engine::Time::fixedDeltaTime());
    if (!HasConstraint(frozen, RigidbodyConstraints2D::FreezePositionX)) _travelled.x += step.x;
    if (!HasConstraint(frozen, RigidbodyConstraints2D::FreezePositionY)) _travelled.y += step.y;
    _rigidbody2D->MovePosition(
        engine::Vec2(glm::dvec2(_initialPositon.x, _initialPositon.y) + _travelled));
}

}  // namespace game
