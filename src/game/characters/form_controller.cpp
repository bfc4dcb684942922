/*
 * Gives the character forms their ground tests, size animation, spawn placement and saved state.
 * ComputeShrinkTargets has to run first, at full size, because IsSmall, ShrinkStep and
 * RestoreFullSize work from the two targets it stores. From then on the two shrink flags drive
 * ShrinkStep frame by frame until it snaps to a target and clears the flag.
 */
#include "game/characters/form_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/characters/active_character_manager.h"
#include "game/state/level_manager.h"
#include "game/state/spawn_point.h"

namespace game {

FormController::FormController(Character form, float shrinkEndsAt, float growEndsAt,
                               const FormReferences& scene)
    : _thisCharacter(form),
      _inputManager(scene.inputManager),
      _data(scene.data),
      _rigidbody2D(scene.rigidbody2D),
      _firstPart(scene.firstPart),
      _secondPart(scene.secondPart),
      _shrinkEndsAt(shrinkEndsAt),
      _growEndsAt(growEndsAt) {}

bool FormController::IsActiveForm() const {
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    return characters && characters->GetActiveCharacter() == _thisCharacter;
}

LevelState FormController::CurrentLevelState() const {
    const LevelManager* level = LevelManager::Instance();
    return level ? level->GetLevelState() : LevelState::Forward;
}

// The ray starts at the body's position, so `length` has to span the form's own extent on that
// side as well as the gap.
bool FormController::CastRay(engine::Vec2 direction, float length) const {
    return static_cast<bool>(
        engine::Physics2D::Raycast(_rigidbody2D->position(), direction, length, _combinedMasks));
}

bool FormController::Resting() const {
    // Vertical speed also passes through zero at the top of a jump, so a ray must find ground too.
    if (std::abs(_rigidbody2D->velocity().y) > 0.01f) return false;
    return CastRay({0, -1}, 1) || CastRay({0, 1}, 1);
}

bool FormController::IsSmall() const {
    return _canShrinkDown || transform().localScale().x < (_shrinkDown.x + _shrinkUp.x) * 0.5f;
}

// With a local scale of 2 and `shrink` 0.5 the targets are 1 and 2. `shrink` must not be zero.
void FormController::ComputeShrinkTargets(float shrink) {
    _shrinkDown = shrink * transform().localScale();
    _shrinkUp = _shrinkDown / shrink;
}

void FormController::ShrinkStep() {
    engine::Transform& t = transform();
    auto towards = [&t](const engine::Vec3& target) {
        const engine::Vec3 s = t.localScale();
        t.setLocalScale(s + (target - s) * (engine::Time::deltaTime() * 15));
    };
    // A frame of 1/60 s covers a quarter of what is left, so the scale nears its target without
    // landing on it. The threshold must lie short of the target, or the flag could stay set.
    if (_canShrinkDown) {
        if (t.localScale().x > _shrinkEndsAt) {
            towards(_shrinkDown);
        } else {
            _canShrinkDown = false;
            t.setLocalScale(_shrinkDown);
        }
    }
    if (_canShrinkUp) {
        if (t.localScale().x < _growEndsAt) {
            towards(_shrinkUp);
        } else {
            _canShrinkUp = false;
            t.setLocalScale(_shrinkUp);
        }
    }
}

// From 170 towards -170 the difference of -340 becomes 20, so `t` 0.5 gives 180. The result is not
// wrapped into a fixed range.
float FormController::LerpAngle(float current, float target, float t) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0) delta += 360;
    if (delta > 180) delta -= 360;
    return current + delta * std::clamp(t, 0.0f, 1.0f);
}

void FormController::StartAtSpawn() {
    if (const SpawnPoint* spawn = SpawnPoint::Instance())
        transform().setPosition(spawn->GetSpawnPosition());
    _rigidbody2D->setBodyType(engine::RigidbodyType2D::Dynamic);
    _rigidbody2D->setConstraints(engine::RigidbodyConstraints2D::FreezePositionX);
}

void FormController::RestoreFullSize() {
    _canShrinkDown = _canShrinkUp = false;
    transform().setLocalScale(_shrinkUp);
}

void FormController::WriteForm(engine::SnapshotWriter& out) const {
    out.Put(_canShrinkDown);
    out.Put(_canShrinkUp);
    _rigidbody2D->WriteState(out);
}

// Reads in the order WriteForm wrote.
void FormController::ReadForm(engine::SnapshotReader& in) {
    in.Get(_canShrinkDown);
    in.Get(_canShrinkUp);
    _rigidbody2D->ReadState(in);
}

}  // namespace game
