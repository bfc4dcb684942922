#pragma once
// How far the character has come through the level, as a percentage of the distance between a
// reference point at the character's place and the end checkpoint when the level started. Drives
// the in-level bar, turns the arrival at the end checkpoint into the win and keeps the best
// normal-mode percentage of the level.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "game/state/play_state.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace game {

struct CustomizationData;

class LevelProgress : public engine::Behaviour, public engine::SnapshotPart {
public:
    // Set in the level scene. `spawnPosition` must stay at the character's horizontal place while
    // the level moves; `fillImage` is the bar (a filled image), `levelProgressObject` the whole
    // bar that the pause menu shows or hides (not the object carrying this behaviour). The
    // customisation data is the shared record (GameData) and outlives the scene.
    // `enteredCheckpoint` is the event the character raises at the end checkpoint
    // (CharacterCollisionDetection::OnEnteredCheckpoint); it outlives this behaviour.
    struct SceneRefs {
        const CustomizationData* customizationData = nullptr;
        engine::Transform* spawnPosition = nullptr;
        engine::Image* fillImage = nullptr;
        engine::GameObject* levelProgressObject = nullptr;
        engine::Event<>* enteredCheckpoint = nullptr;
    };
    explicit LevelProgress(SceneRefs refs) : _refs(refs) {}

    // The character touched the end checkpoint: the bar freezes, fills up and the level is won.
    void ReachedEndCheckpoint();
    // The end of an attempt; a better percentage than the saved one is saved.
    // The practice best of the level, raised to this run's percentage (100 when won); the only
    // thing a practice run saves.
    void SavePracticeProgress(bool isGameWon);
    std::int32_t LoadPracticeProgress() const;
    void SaveLevelProgress(bool isGameWon);
    // The next attempt measures afresh.
    void ResetDefault();
    void ToggleProgressBarOnOff(bool toggle);

    // "{0}%" of the best saved and of the current percentage.
    std::string GetHighestProgressText() const;
    std::string GetCurrentProgressText() const;
    std::int32_t GetHighestProgressValue() const { return _highestProgress; }
    std::int32_t GetCurrentProgressValue() const { return _currentProgress; }
    float GetCurrentProgressValueFloat() const { return _currentFloatProgress; }
    float GetHighestProgressFillAmount() const {
        return static_cast<float>(_highestProgress) / 100;
    }
    float GetCurrentProgressFillAmount() const {
        return static_cast<float>(_currentProgress) / 100;
    }
    // The bar's fill as a percentage.
    float CalculateLevelProgress() const;

    // Subscribes to the checkpoint event; tints the bar with the character's first colour.
    void Awake() override;

    // This run's progress (the best is the saved one's).
    void CaptureState(engine::SnapshotWriter& out) const override;
    void RestoreState(engine::SnapshotReader& in) override;
    // Finds the end checkpoint, loads the best percentage, measures the base distance.
    void Start() override;
    // Follows the distance, or fills the bar up after the arrival.
    void Update() override;

private:
    // The saved best percentage, 0 when there is none.
    std::int32_t LoadHighestProgress() const;

    SceneRefs _refs;
    engine::Transform* _endCheckpoint = nullptr;
    float _baseDistance = 0;
    bool _hasArrived = false;
    std::int32_t _highestProgress = 0;
    std::int32_t _currentProgress = 0;
    float _currentFloatProgress = 0;
    bool _canLerpProgress = false;
    PlayStateRegistration _playState;
    engine::Subscription _checkpoint;
};

}  // namespace game
