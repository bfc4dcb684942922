/*
 * Starts, turns and stops the particle trail of the character object it sits on. LateUpdate calls
 * TrailUpdate while the game is running and otherwise stops a trail still playing. TrailUpdate
 * asks for the active form and uses the matching controller cached in Awake; if that is null, this
 * object is not the active form and its trail is stopped. The particle system may be absent, so
 * entry points test it first.
 */
#include "game/characters/character_particle_manager.h"

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "game/characters/active_character_manager.h"
#include "game/characters/ball_controller.h"
#include "game/characters/cube_controller.h"
#include "game/characters/ship_controller.h"
#include "game/characters/ufo_controller.h"
#include "game/state/game_manager.h"
#include "game/state/level_manager.h"
#include "game/state/spawn_point.h"

namespace game {

void CharacterParticleManager::Awake() {
    // Controllers this object lacks stay null, and TrailUpdate relies on that to tell whether the
    // active form is this object.
    _squareController = GetComponent<CubeController>();
    _jetController = GetComponent<ShipController>();
    _ballController = GetComponent<BallController>();
    _ufoController = GetComponent<UFOController>();
}

void CharacterParticleManager::SetParticlePosition(Character activeCharacter, bool floor) {
    if (!_characterGroundEffect) return;
    engine::Vec2 p;
    // Only the ship looks at `floor`; the other forms have a single trail point. Without the
    // matching controller the trail stays where it is.
    switch (activeCharacter) {
        case Character::Cube:
            if (!_squareController) return;
            p = _squareController->GetParticleEffectPosition();
            break;
        case Character::Ship:
            if (!_jetController) return;
            p = floor ? _jetController->GetFloorParticleEffectPosition()
                      : _jetController->GetRoofParticleEffectPosition();
            break;
        case Character::Ball:
            if (!_ballController) return;
            p = _ballController->GetParticleEffectPosition();
            break;
        case Character::UFO:
            if (!_ufoController) return;
            p = _ufoController->GetParticleEffectPosition();
            break;
    }
    _characterGroundEffect->transform().setPosition({p.x, p.y, 0});
}

void CharacterParticleManager::SetParticleRotation(LevelState levelState) {
    if (!_characterGroundEffect) return;
    _characterGroundEffect->transform().setEulerAngles(
        levelState == LevelState::Mirrored ? _reversedRotation : _revertedRotation);
}

void CharacterParticleManager::LateUpdate() {
    if (!_characterGroundEffect) return;
    // A missing GameManager counts as not running, so the trail stops then too.
    const GameManager* game = GameManager::Instance();
    if (game && game->GetGameState() == GameState::Running)
        TrailUpdate();
    else if (_characterGroundEffect->isPlaying())
        StopAndClear();
}

void CharacterParticleManager::OnDisable() {
    // Once this object is off no LateUpdate is there to stop the trail, so it has to happen here.
    if (_characterGroundEffect) StopAndClear();
}

void CharacterParticleManager::StopAndClear() {
    if (engine::ParticleSystem* trail = _characterGroundEffect.get()) trail->Stop(true);
}

void CharacterParticleManager::StartTrail(Character form, bool floor) {
    if (!_characterGroundEffect || _characterGroundEffect->isPlaying()) return;
    // Placed before Play, so no particle comes out at the old spot. The early return above is what
    // leaves a playing trail at its starting point.
    SetParticlePosition(form, floor);
    _characterGroundEffect->Play();
}

void CharacterParticleManager::Scrape(Character form, bool floor, bool roof) {
    // Touching both sides changes nothing: a playing trail goes on and a stopped one stays
    // stopped. Otherwise floor alone starts it at the floor point, roof alone at the roof point,
    // and neither stops it.
    if (floor && roof) return;
    if (floor || roof)
        StartTrail(form, floor);
    else if (_characterGroundEffect && _characterGroundEffect->isPlaying())
        StopAndClear();
}

void CharacterParticleManager::TrailUpdate() {
    const ActiveCharacterManager* characters = ActiveCharacterManager::Instance();
    if (!characters) return;
    const Character form = characters->GetActiveCharacter();
    const LevelManager* level = LevelManager::Instance();
    // Without a level manager the trail streams as in the forward state.
    const LevelState state = level ? level->GetLevelState() : LevelState::Forward;
    // In this switch `return` means the form was handled here, while `break` means its controller
    // is missing and leads to the stop at the end.
    switch (form) {
        case Character::Cube:
            if (!_squareController) break;
            // The rotation is set each frame, also while playing, so a change to the mirrored
            // state turns a running trail at once although its position stays.
            SetParticleRotation(state);
            if (const SpawnPoint* spawn = SpawnPoint::Instance();
                spawn && spawn->IsFirstAttempt()) {
                // The intro run: the trail follows the cube, in the air at first.
                SetParticlePosition(form, false);
                // Started without a ground test, unlike later attempts, and moved every frame by
                // the line above because the cube really travels during the intro.
                if (!_characterGroundEffect->isPlaying()) _characterGroundEffect->Play();
            } else {
                Scrape(form, _squareController->IsCubeGrounded(), false);
            }
            return;
        case Character::Ship:
            if (!_jetController) break;
            SetParticleRotation(state);
            Scrape(form, _jetController->IsTouchingTheFloor(), _jetController->IsTouchingTheRoof());
            return;
        case Character::Ball:
            if (!_ballController) break;
            SetParticleRotation(state);
            // For the ball the floor is whichever side its gravity points to, so on the ceiling
            // this is still true, and its trail point switches sides by the same rule.
            Scrape(form, _ballController->IsGrounded(), false);
            return;
        case Character::UFO:
            if (!_ufoController) break;
            SetParticleRotation(state);
            Scrape(form, _ufoController->IsTouchingTheFloor(), _ufoController->IsTouchingTheRoof());
            return;
    }
    // This object is not the active form (the cube seated in a vehicle): its trail from before
    // stops rather than streaming on where it was left.
    if (_characterGroundEffect->isPlaying()) StopAndClear();
}

}  // namespace game
