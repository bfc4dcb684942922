#pragma once
// Puts the selected level into the scene under the level root, keeps the spawn marker (where a
// character is placed) and runs the start of a level: on the first attempt the cube runs in from
// beyond the left edge while the level stands still, and StartRound sets everything moving.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "game/state/play_state.h"
#include "game/state/spawn_point.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class InifiniteBackgroundScrolling;

class SpawnManager : public SpawnPoint, public engine::SnapshotPart {
public:
    // Set in the scene and owned by it: the background scroller, the level root, the level files
    // by level index, the spawn marker and the level camera.
    struct SceneReferences {
        InifiniteBackgroundScrolling* infiniteBackgroundScrolling = nullptr;
        engine::GameObject* platform = nullptr;
        std::vector<std::filesystem::path> levels;
        engine::Transform* spawnPosition = nullptr;
        engine::Camera* mainCamera = nullptr;
    };
    explicit SpawnManager(SceneReferences scene) : _refs(std::move(scene)) {}

    static SpawnManager* Instance() { return static_cast<SpawnManager*>(SpawnPoint::Instance()); }

    engine::Vec3 GetSpawnPosition() const override;
    const std::vector<std::filesystem::path>& Levels() const { return _refs.levels; }
    engine::GameObject* Platform() const override { return _refs.platform; }
    bool IsFirstAttempt() const override { return _isFirstAttempt; }
    void SetIsFirstAttempt(bool value) { _isFirstAttempt = value; }
    float GoalXPosition() const override { return _goalXPosition; }
    engine::Transform* LevelActivated() const override { return _levelActivated; }
    // Why the selected level could not be built (empty when it was).
    const std::string& LevelError() const { return _levelError; }

    // (x, yPosition, 0): 3 units beyond the left edge during the intro (and the intro's goal is
    // refreshed), else a third of the half-width left of centre, or right of it when mirrored.
    engine::Vec3 CalculateAndGetSpawnPositionValue(float yPosition);
    void CalculateSpawnPosition(float yPosition) override;
    void StartRound() override;

    // Registers, places the marker, switches gameplay input off and builds the selected level.
    void Awake() override;

    // The intro flag, its goal and the marker.
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;

private:
    static constexpr float _screenOffset = 3;
    SceneReferences _refs;
    engine::Transform* _levelActivated = nullptr;
    float _goalXPosition = 0;
    bool _isFirstAttempt = true;
    std::string _levelError;
    PlayStateRegistration _playState;
};

}  // namespace game
