/*
 * Keeps one current form and acts on the object stored for it in an array indexed by the form's
 * enum value. Changing form only switches the new object on, so the caller turns the old one off
 * through DisablePreviousCharacter. Operations that need an object log a warning and do nothing
 * when it is null.
 */
#include "game/characters/active_character_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/camera/camera_follow.h"
#include "game/characters/cube_controller.h"
#include "game/state/spawn_point.h"

namespace game {

void ActiveCharacterManager::Awake() {
    RegisterInstance(*this);
    ChangeActiveCharacter(Character::Cube);
}

engine::GameObject* ActiveCharacterManager::ObjectOf(Character character) const {
    engine::GameObject* o = _arrayOfCharacters[static_cast<std::size_t>(character)];
    if (!o) engine::Log::Warning("the level scene has no {} object", ToString(character));
    return o;
}

// Unlike ObjectOf, returns a null entry without a warning, so callers must test the result.
engine::GameObject* ActiveCharacterManager::GetActiveCharacterInstance() const {
    return _arrayOfCharacters[static_cast<std::size_t>(_activeCharacter)];
}

void ActiveCharacterManager::ChangeActiveCharacter(Character character) {
    // Stored before the switch-on, so code that asks for the active form during SetActive already
    // gets the new one.
    _activeCharacter = character;
    if (engine::GameObject* o = ObjectOf(character)) o->SetActive(true);
    if (_cameraFollow) _cameraFollow->CalculateOffsets(character);
}

void ActiveCharacterManager::EnableActiveCharacter() {
    if (engine::GameObject* o = ObjectOf(_activeCharacter)) o->SetActive(true);
}

void ActiveCharacterManager::DisableActiveCharacter() {
    if (engine::GameObject* o = ObjectOf(_activeCharacter)) o->SetActive(false);
}

void ActiveCharacterManager::DisablePreviousCharacter(Character character) {
    if (engine::GameObject* o = ObjectOf(character)) o->SetActive(false);
}

void ActiveCharacterManager::SetCharacterPosition() {
    engine::GameObject* o = ObjectOf(_activeCharacter);
    if (o && _spawnManager) o->transform().setPosition(_spawnManager->GetSpawnPosition());
}

void ActiveCharacterManager::BlinkActiveCharacter() {
    // An object without a CubeController is left as it is.
    engine::GameObject* o = ObjectOf(_activeCharacter);
    if (!o) return;
    if (auto* cube = o->GetComponent<CubeController>()) cube->BlinkCube();
}

}  // namespace game
