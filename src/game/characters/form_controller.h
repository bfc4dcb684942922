#pragma once
// What the four character forms share: which form they are, what the scene gives each of them
// (touch input, tuning, body and picture), the ground they test for, and their shrink and grow at
// size portals. A size portal sets one of the two flags; the form's every-frame step then
// moves its scale towards the small or the full size by frame time x 15 of the way (not clamped,
// so a long frame overshoots) until the scale's x passes the form's threshold, and snaps to the
// target.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/snapshot.h"
#include "game/common/physics_layers.h"
#include "game/common/types.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class InputManager;
struct CharacterData;

// Set in the scene; the scene (or the run, for the data record) owns them. The two parts of the
// picture are drawn by the form's TwoPartShape.
struct FormReferences {
    InputManager* inputManager = nullptr;
    const CharacterData* data = nullptr;
    engine::Rigidbody2D* rigidbody2D = nullptr;
    engine::SpriteRenderer* firstPart = nullptr;
    engine::SpriteRenderer* secondPart = nullptr;
};

class FormController : public engine::Behaviour {
public:
    Character Form() const { return _thisCharacter; }
    void SetCanShrinkDown(bool value) { _canShrinkDown = value; }
    void SetCanShrinkUp(bool value) { _canShrinkUp = value; }
    // Nearer the small size than the full one (or on its way down).
    bool IsSmall() const;
    // This form is the active character.
    bool IsActiveForm() const;

    // The form's own play state with its body's (its object is the character manager's).
    virtual void WriteForm(engine::SnapshotWriter& out) const;
    virtual void ReadForm(engine::SnapshotReader& in);
    // The form stands where a run may safely start again: on the ground, in no effect of a ring,
    // a pad or a size portal (the ship anywhere in the air).
    virtual bool StandsSafely() const { return !_canShrinkDown && !_canShrinkUp; }

protected:
    // A shrink ends once the scale's x is at or below `shrinkEndsAt`, a grow once it is at or
    // above `growEndsAt` (absolute scale values).
    FormController(Character form, float shrinkEndsAt, float growEndsAt,
                   const FormReferences& scene);

    LevelState CurrentLevelState() const;
    // Neither rising nor falling, with ground right under (or over) it.
    bool Resting() const;
    // A ray from the body's position finds ground within `length`.
    bool CastRay(engine::Vec2 direction, float length) const;
    // Small size: `shrink` x the local scale now; full size: that divided by `shrink` again.
    void ComputeShrinkTargets(float shrink);
    // One frame of a running shrink and of a running grow.
    void ShrinkStep();
    // The switch-on of the forms that keep to one x (the ship, the ball, the UFO): at the spawn
    // point, a dynamic body with its x frozen.
    void StartAtSpawn();
    // Back to full size with no animation running (the form is switched off).
    void RestoreFullSize();
    // `current` moved towards `target` by the fraction `t` (clamped to 0..1) the shorter way
    // round, in degrees: how the ship and the UFO tilt.
    static float LerpAngle(float current, float target, float t);

    Character _thisCharacter;
    InputManager* _inputManager;
    const CharacterData* _data;
    engine::Rigidbody2D* _rigidbody2D;
    engine::SpriteRenderer* _firstPart;
    engine::SpriteRenderer* _secondPart;
    // The ground: platforms, terrain and extra terrain.
    engine::LayerMask _combinedMasks = layers::kGroundMask;
    engine::Vec3 _shrinkDown{1, 1, 1};
    engine::Vec3 _shrinkUp{1, 1, 1};
    bool _canShrinkDown = false;
    bool _canShrinkUp = false;

private:
    float _shrinkEndsAt;
    float _growEndsAt;
};

}  // namespace game
