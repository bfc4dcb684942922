/*
 * Tracks the active form of a level scene and switches, places and blinks its object. Making a
 * form active does not switch the former one off, so a change of form also needs
 * DisablePreviousCharacter. For snapshots it writes the active form, then the object states, then
 * each form's own fields, and reading follows that same order. Forms absent from the scene are
 * skipped on both sides, so a snapshot fits only a scene with the same forms present.
 */
#include "game/characters/active_character_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object_snapshot.h"
#include "engine/physics/rigidbody2d.h"
#include "game/camera/camera_follow.h"
#include "game/characters/cube_controller.h"
#include "game/characters/form_controller.h"
#include "game/state/spawn_point.h"

namespace game {

void ActiveCharacterManager::Awake() {
    // Registered before the cube is switched on, so code run by that switch can already find this
    // instance.
    RegisterInstance(*this);
    ChangeActiveCharacter(Character::Cube);
    _playState.Register(*this, PlayState::Phase::Switches);
}

engine::GameObject* ActiveCharacterManager::ObjectOf(Character character) const {
    // An empty slot gives a warning and nullptr, so callers test the result.
    // GetActiveCharacterInstance reads the same slot without the warning.
    engine::GameObject* o = _arrayOfCharacters[static_cast<std::size_t>(character)];
    if (!o) engine::Log::Warning("the level scene has no {} object", ToString(character));
    return o;
}

engine::GameObject* ActiveCharacterManager::GetActiveCharacterInstance() const {
    return _arrayOfCharacters[static_cast<std::size_t>(_activeCharacter)];
}

void ActiveCharacterManager::ChangeActiveCharacter(Character character) {
    // Set before the object is switched on, so its switch-on hooks already see the new form as the
    // active one.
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

// Leaves _activeCharacter as it is: called with the active form, it would hide that form while it
// still counts as active.
void ActiveCharacterManager::DisablePreviousCharacter(Character character) {
    if (engine::GameObject* o = ObjectOf(character)) o->SetActive(false);
}

void ActiveCharacterManager::SetCharacterPosition() {
    engine::GameObject* o = ObjectOf(_activeCharacter);
    if (o && _spawnManager) o->transform().setPosition(_spawnManager->GetSpawnPosition());
}

void ActiveCharacterManager::BlinkActiveCharacter() {
    engine::GameObject* o = ObjectOf(_activeCharacter);
    if (!o) return;
    // Vehicles have no CubeController, so for them the call does nothing.
    if (auto* cube = o->GetComponent<CubeController>()) cube->BlinkCube();
}

void ActiveCharacterManager::CaptureState(engine::SnapshotWriter& out) const {
    out.Put(_activeCharacter);
    for (const engine::GameObject* o : _arrayOfCharacters)
        if (o) out.Put(engine::ObjectState::Of(*o));
    for (const engine::GameObject* o : _arrayOfCharacters)
        if (const auto* form = o ? o->GetComponent<FormController>() : nullptr)
            form->WriteForm(out);
}

void ActiveCharacterManager::RestoreState(engine::SnapshotReader& in) {
    const auto active = in.Get<Character>();
    std::array<engine::ObjectState, 4> states{};
    for (std::size_t i = 0; i < states.size(); ++i)
        if (_arrayOfCharacters[i]) in.Get(states[i]);
    // Up to here only local copies were filled, so a snapshot that fails to read leaves the
    // objects and the active form untouched.
    if (in.failed()) return;
    // Off first, then on: a vehicle switched on seats the cube, which must be on by then.
    for (bool on : {false, true})
        for (std::size_t i = 0; i < states.size(); ++i)
            if (_arrayOfCharacters[i] && states[i].active == on)
                states[i].ApplySwitch(*_arrayOfCharacters[i]);
    for (std::size_t i = 0; i < states.size(); ++i)
        if (_arrayOfCharacters[i]) states[i].ApplyPose(*_arrayOfCharacters[i]);
    _activeCharacter = active;
    // Each form's own fields come last because switching on resets some of them: the cube's
    // OnEnable, for one, can clear its ring and high jump flags.
    for (engine::GameObject* o : _arrayOfCharacters)
        if (auto* form = o ? o->GetComponent<FormController>() : nullptr) form->ReadForm(in);
}

bool ActiveCharacterManager::ActiveStandsSafely() const {
    const engine::GameObject* o = GetActiveCharacterInstance();
    // A missing or hidden object, or one without a FormController, counts as unsafe. A missing
    // body merely skips the trigger test.
    const auto* form = o && o->activeInHierarchy() ? o->GetComponent<FormController>() : nullptr;
    const auto* body = o ? o->GetComponent<engine::Rigidbody2D>() : nullptr;
    return form && form->StandsSafely() && !(body && body->TouchesTrigger());
}

}  // namespace game
