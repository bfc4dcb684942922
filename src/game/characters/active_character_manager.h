#pragma once
// Knows which of the four character forms is active and switches their objects on and off.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"
#include "game/common/types.h"
#include "game/state/play_state.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraFollow;
class SpawnPoint;

class ActiveCharacterManager : public engine::Behaviour,
                               public engine::Singleton<ActiveCharacterManager>,
                               public engine::SnapshotPart {
public:
    // The spawn point source, the camera follower and the character objects indexed by
    // Character (a form not built yet may be nullptr); set in the scene and owned by it.
    ActiveCharacterManager(SpawnPoint* spawnManager, CameraFollow* cameraFollow,
                           std::array<engine::GameObject*, 4> arrayOfCharacters)
        : _spawnManager(spawnManager),
          _cameraFollow(cameraFollow),
          _arrayOfCharacters(arrayOfCharacters) {}

    Character GetActiveCharacter() const { return _activeCharacter; }
    engine::GameObject* GetActiveCharacterInstance() const;

    // Makes `character` the active form and switches its object on (others stay as they are),
    // then lets the camera follower fit its offsets to the form.
    void ChangeActiveCharacter(Character character);
    void EnableActiveCharacter();
    void DisableActiveCharacter();
    void DisablePreviousCharacter(Character character);
    // Puts the active form at the spawn point.
    void SetCharacterPosition();
    // The respawn blink of the cube.
    void BlinkActiveCharacter();

    // Registers itself and makes the cube active.
    void Awake() override;

    // The active form and every form's object, seat, body and own state: switched first, then
    // placed, so the forms' switch-on hooks (which seat the pilot, move to the spawn point) leave
    // nothing behind.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;
    // The active form stands where a run may safely start again: StandsSafely, and inside no
    // trigger (which would be met again when its contacts begin afresh).
    bool ActiveStandsSafely() const;

private:
    engine::GameObject* ObjectOf(Character character) const;

    SpawnPoint* _spawnManager;
    CameraFollow* _cameraFollow;
    std::array<engine::GameObject*, 4> _arrayOfCharacters;
    Character _activeCharacter = Character::Cube;
    PlayStateRegistration _playState;
};

}  // namespace game
