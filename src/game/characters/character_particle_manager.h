#pragma once
// On each character object: the trail of particles the form drags along what it touches. The
// trail starts, at the form's trail point and turned to stream against the direction of travel,
// when the contact begins, and stops when it ends or the attempt is not running. While it plays
// it stays where it started, which suits a character that never moves along the level.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/common/types.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class BallController;
class CubeController;
class ShipController;
class UFOController;

class CharacterParticleManager : public engine::Behaviour {
public:
    // This form's trail, set in the scene and owned by it (may be absent, and may go first when
    // the scene unloads).
    explicit CharacterParticleManager(engine::ParticleSystem* characterGroundEffect)
        : _characterGroundEffect(characterGroundEffect) {}

    // Moves the trail to the trail point of `activeCharacter` (the ship's floor point when
    // `floor`, else its roof point), at z 0.
    void SetParticlePosition(Character activeCharacter, bool floor);
    // Turns the trail to stream right in the mirrored state and left otherwise.
    void SetParticleRotation(LevelState levelState);

    // Finds the controllers on this object.
    void Awake() override;
    // Runs the trail while the attempt runs, stops and clears it otherwise.
    void LateUpdate() override;
    void OnDisable() override;

private:
    void TrailUpdate();
    // Plays the trail at the form's point when it is stopped.
    void StartTrail(Character form, bool floor);
    void StopAndClear();
    // A trail on the side the form scrapes (the floor's for the cube and the ball, which test
    // only their ground), none when it touches both or neither.
    void Scrape(Character form, bool floor, bool roof);

    engine::Ref<engine::ParticleSystem> _characterGroundEffect;
    CubeController* _squareController = nullptr;
    ShipController* _jetController = nullptr;
    BallController* _ballController = nullptr;
    UFOController* _ufoController = nullptr;
    static constexpr engine::Vec3 _reversedRotation{0, -270, 90};
    static constexpr engine::Vec3 _revertedRotation{0, -90, 90};
};

}  // namespace game
