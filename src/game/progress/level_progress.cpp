/*
 * Turns the shrinking distance between a reference point and the end checkpoint into a bar fill
 * and a percentage. Start fixes the base distance that Update divides by; the checkpoint event
 * then sets two flags, one that stops the measuring and one that lets the bar run towards full.
 * For an attempt that was not won, the save methods read the percentage back from the bar's fill,
 * not from the stored fields. Best values are filed under the level name held by the statistics
 * recorder.
 */
#include "game/progress/level_progress.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "game/progress/level_stats_recorder.h"
#include "game/progress/platform_data_container.h"
#include "game/save/customization_data.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/state/attempt_end.h"
#include "game/state/spawn_point.h"

namespace game {

namespace {

// Rate at which the bar fills up after the arrival, per second of real time.
constexpr float kFillUpRate = 5;

}  // namespace

void LevelProgress::Awake() {
    _playState.Register(*this);
    if (_refs.enteredCheckpoint)
        _checkpoint = {*_refs.enteredCheckpoint, this, &LevelProgress::ReachedEndCheckpoint};
    if (_refs.fillImage && _refs.customizationData)
        _refs.fillImage->setColor(_refs.customizationData->topColor);
}

void LevelProgress::Start() {
    const SpawnPoint* spawn = SpawnPoint::Instance();
    engine::GameObject* platform = spawn ? spawn->Platform() : nullptr;
    const PlatformDataContainer* data =
        platform ? platform->GetComponent<PlatformDataContainer>() : nullptr;
    _endCheckpoint = data ? data->EndCheckpoint() : nullptr;
    if (!_endCheckpoint)
        engine::Log::Info("the level has no end checkpoint: no progress is measured");
    // The recorder sets its level name in its own Awake, so this read has to come later than that;
    // with the name still empty it would give 0.
    _highestProgress = LoadHighestProgress();
    // Measured once per level. If either point is missing the base stays 0, and Update then
    // measures nothing.
    if (_endCheckpoint && _refs.spawnPosition)
        _baseDistance = glm::distance(_endCheckpoint->position(), _refs.spawnPosition->position());
}

void LevelProgress::Update() {
    // A checkpoint standing on the reference point would divide by zero: nothing to measure.
    if (_endCheckpoint && _refs.spawnPosition && _refs.fillImage && !_hasArrived &&
        _baseDistance > 0) {
        const float d = glm::distance(_endCheckpoint->position(), _refs.spawnPosition->position());
        // With a base of 200 and 50 still to go this is 0.75, shown as 75. The cast below drops
        // the fraction, so 75.9 is still 75, and a point farther away than at the start gives a
        // negative value.
        const float f = (_baseDistance - d) / _baseDistance;
        _currentProgress = static_cast<std::int32_t>(f * 100);
        _currentFloatProgress = f * 100;
        _refs.fillImage->setFillAmount(f);
    }
    if (_canLerpProgress && _refs.fillImage) {
        // Each frame closes a share of the remaining gap: at 0.02 s the share is 0.1, so a fill of
        // 0.5 becomes 0.55. The clamp makes a frame of 0.2 s or longer land exactly on full
        // instead of beyond it.
        const float t = std::clamp(engine::Time::unscaledDeltaTime() * kFillUpRate, 0.0f, 1.0f);
        const float fill = _refs.fillImage->fillAmount();
        _refs.fillImage->setFillAmount(fill + (1 - fill) * t);
        if (_refs.fillImage->fillAmount() >= 1) _canLerpProgress = false;
    }
}

void LevelProgress::ReachedEndCheckpoint() {
    _canLerpProgress = true;
    // Without this flag the next Update would measure again and overwrite the fill while the bar
    // is running up.
    _hasArrived = true;
    if (AttemptEnd* end = AttemptEnd::Instance()) end->GameWonHappened();
}

std::int32_t LevelProgress::LoadHighestProgress() const {
    const LevelStatsRecorder* recorder = LevelStatsRecorder::Instance();
    if (!recorder || recorder->LevelName().empty()) return 0;
    return SaveSystem::LoadValueOr(keys::kLevelBestProgress.For(recorder->LevelName()), 0);
}

void LevelProgress::SaveLevelProgress(bool isGameWon) {
    const std::int32_t saved = LoadHighestProgress();
    // A win counts as 100 outright, because the bar may still be short of full when the attempt
    // ends.
    const float p = isGameWon ? 100.0f : CalculateLevelProgress();
    LevelStatsRecorder* recorder = LevelStatsRecorder::Instance();
    if (!recorder) {
        engine::Log::Error("no statistics recorder in the level: progress not saved");
        return;
    }
    // Whole percentages are compared: with 42 saved, 42.9 changes nothing and 43.0 is stored.
    if (saved < static_cast<std::int32_t>(p)) {
        recorder->RecordProgressForNormalMode(p);
        _highestProgress = static_cast<std::int32_t>(p);
    }
    // Called even when the best was not beaten, since a crash challenge can be met by a weaker
    // attempt. The recorder itself sorts out wins.
    recorder->CheckOnAllCrashChallenges(p, isGameWon);
}

std::int32_t LevelProgress::LoadPracticeProgress() const {
    const LevelStatsRecorder* recorder = LevelStatsRecorder::Instance();
    if (!recorder || recorder->LevelName().empty()) return 0;
    return SaveSystem::LoadValueOr(keys::kLevelPracticeBest.For(recorder->LevelName()), 0);
}

void LevelProgress::SavePracticeProgress(bool isGameWon) {
    const LevelStatsRecorder* recorder = LevelStatsRecorder::Instance();
    if (!recorder || recorder->LevelName().empty()) return;
    const auto p = static_cast<std::int32_t>(isGameWon ? 100.0f : CalculateLevelProgress());
    // Practice has its own key, so a practice run leaves the normal best untouched. An equal
    // result is not written again.
    if (p > LoadPracticeProgress())
        SaveSystem::SaveValue(p, keys::kLevelPracticeBest.For(recorder->LevelName()));
}

// The base distance is kept, as the level's length does not change between attempts. The bar is
// not redrawn here; clearing the arrival flag lets the next Update do it.
void LevelProgress::ResetDefault() {
    _highestProgress = LoadHighestProgress();
    _hasArrived = false;
    _currentProgress = 0;
    _currentFloatProgress = 0;
    _canLerpProgress = false;
}

void LevelProgress::ToggleProgressBarOnOff(bool toggle) {
    if (_refs.levelProgressObject) _refs.levelProgressObject->SetActive(toggle);
}

std::string LevelProgress::GetHighestProgressText() const {
    return fmt::format("{0}%", _highestProgress);
}

std::string LevelProgress::GetCurrentProgressText() const {
    return fmt::format("{0}%", _currentProgress);
}

float LevelProgress::CalculateLevelProgress() const {
    return _refs.fillImage ? _refs.fillImage->fillAmount() * 100 : 0;
}

void LevelProgress::CaptureState(engine::SnapshotWriter& out) const {
    out.Put(_hasArrived);
    out.Put(_currentProgress);
    out.Put(_currentFloatProgress);
    out.Put(_canLerpProgress);
}

// Reads must follow the order in which CaptureState puts the values.
void LevelProgress::RestoreState(engine::SnapshotReader& in) {
    in.Get(_hasArrived);
    in.Get(_currentProgress);
    in.Get(_currentFloatProgress);
    in.Get(_canLerpProgress);
}

}  // namespace game
