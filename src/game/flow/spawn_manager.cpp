/*
 * Builds the selected level once, at wake-up, and keeps the x of the spawn marker tied to the
 * camera. _isFirstAttempt steers the placement: Awake sets it and the marker lands left of the
 * view, then StartRound clears it and the marker moves inside. The snapshot pair carries that
 * flag, the goal and the marker, but not the built level.
 */
#include "game/flow/spawn_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/camera/camera_view.h"
#include "game/level/inifinite_background_scrolling.h"
#include "game/level/level_loader.h"
#include "game/level/move_platform.h"
#include "game/state/game_manager.h"
#include "game/state/input_manager.h"
#include "game/state/level_manager.h"
#include "game/state/sound_manager.h"

namespace game {

void SpawnManager::Awake() {
    RegisterInstance(*this);
    _playState.Register(*this);
    // Set before the marker is placed, since the flag picks the branch that also writes
    // _goalXPosition.
    _isFirstAttempt = true;
    CalculateSpawnPosition(-4.5f);
    if (InputManager* input = InputManager::Instance()) input->DisableGameplayActionMap();

    const GameManager* game = GameManager::Instance();
    const LevelChoice choice = game ? game->GetLevelChoice() : LevelChoice{};
    const int index = choice.shipped;
    if (!_refs.platform) return;
    if (choice.IsUser()) {
        if (engine::GameObject* level =
                LevelLoader::Build(choice.file, *_refs.platform, _levelError))
            _levelActivated = &level->transform();
    } else if (index < 0 || index >= static_cast<int>(_refs.levels.size())) {
        // The range is tested before levels is indexed: with 3 files, 0 to 2 pass, while -1 and 3
        // end here. A user's level skips this test, as it is found by file.
        _levelError = "no level " + std::to_string(index) + " in the level scene";
    } else if (engine::GameObject* level =
                   LevelLoader::Build(_refs.levels[index], *_refs.platform, _levelError)) {
        _levelActivated = &level->transform();
    }
    if (!_levelError.empty()) engine::Log::Error("level refused: {}", _levelError);
}

engine::Vec3 SpawnManager::GetSpawnPosition() const {
    return _refs.spawnPosition ? _refs.spawnPosition->position() : engine::Vec3(0);
}

engine::Vec3 SpawnManager::CalculateAndGetSpawnPositionValue(float yPosition) {
    const float c = _refs.mainCamera ? _refs.mainCamera->transform().position().x : 0;
    const float h = _refs.mainCamera ? CameraView::GetCameraX(*_refs.mainCamera) : 0;
    float x;
    if (_isFirstAttempt) {
        // With the camera at x 10 and a half-width of 9, the goal is 7 and the marker starts at -2
        // (10 - 9 - 3). Later attempts use 7, or 13 when mirrored, and leave the goal as it was.
        _goalXPosition = c - h / 3;
        x = c - h - _screenOffset;
    } else if (LevelManager::Instance() &&
               LevelManager::Instance()->GetLevelState() == LevelState::Mirrored) {
        x = c + h / 3;
    } else {
        x = c - h / 3;
    }
    return {x, yPosition, 0};
}

void SpawnManager::CalculateSpawnPosition(float yPosition) {
    const engine::Vec3 p = CalculateAndGetSpawnPositionValue(yPosition);
    if (_refs.spawnPosition) _refs.spawnPosition->setPosition(p);
}

void SpawnManager::StartRound() {
    // Cleared before CalculateSpawnPosition below, which would otherwise put the marker outside
    // the view again.
    _isFirstAttempt = false;
    if (InputManager* input = InputManager::Instance()) input->EnableGameplayActionMap();
    if (MovePlatform* platform = MovePlatform::Instance()) platform->ResumeMovingPlatform();
    if (_refs.infiniteBackgroundScrolling)
        _refs.infiniteBackgroundScrolling->ResumeMovingBackground();
    CalculateSpawnPosition(-4.5f);
    const GameManager* game = GameManager::Instance();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayMusic(game ? game->LevelMusic() : 0, false, false);
}

void SpawnManager::CaptureState(engine::SnapshotWriter& out) const {
    out.Put(_isFirstAttempt);
    out.Put(_goalXPosition);
    out.Put(_refs.spawnPosition ? _refs.spawnPosition->localPosition() : engine::Vec3(0));
}

void SpawnManager::RestoreState(engine::SnapshotReader& in) {
    in.Get(_isFirstAttempt);
    in.Get(_goalXPosition);
    // Read even without a marker, because CaptureState writes a zero vector in that case; a failed
    // read leaves the marker where it is.
    const auto marker = in.Get<engine::Vec3>();
    if (_refs.spawnPosition && !in.failed()) _refs.spawnPosition->setLocalPosition(marker);
}

}  // namespace game
