/*
 * Keeps attempts, jumps, coins and completions both game-wide and for the loaded level, beside
 * temporary counters that live only in memory. Awake derives the level name that prefixes the
 * per-level keys, Start loads the saved counters, and the recording methods add to those copies
 * and write them back. Recording before Start would therefore add to 0 and overwrite the stored
 * totals. On a level without a name the per-level entries are neither read nor written, while
 * game-wide totals can still grow.
 */
#include "game/progress/level_stats_recorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/challenges/challenges_tracker.h"
#include "game/common/saturating_counter.h"
#include "game/common/tags.h"
#include "game/progress/list_of_coins_in_level.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"
#include "game/state/game_manager.h"
#include "game/state/spawn_point.h"

namespace game {

namespace {

std::int32_t LoadTotal(const FixedKey& key) {
    return SaveSystem::LoadValueOr(key, 0);
}

void SaveTotal(const FixedKey& key, std::int32_t value) {
    SaveSystem::SaveValue(value, key);
}

float ClampPercentage(float percentage) {
    return std::clamp(percentage, 0.0f, 100.0f);
}

}  // namespace

void LevelStatsRecorder::Awake() {
    RegisterInstance(*this);
    _tempAttempts = 0;
    const GameManager* game = GameManager::Instance();
    // Without a game manager a default choice stands in, and the names are derived from that.
    const LevelChoice choice = game ? game->GetLevelChoice() : LevelChoice{};
    const int index = choice.shipped;
    _levelName = choice.KeyPrefix(*_levels);
    _shownName = choice.ShownName(*_levels);
    _ownLevel = choice.IsUser();
    // An empty prefix would turn "ta" of the level into the game-wide "ta": keep such a level
    // out of the saves instead.
    if (_levelName.empty())
        engine::Log::Error("level {} has no name; its own statistics are not saved", index);
}

// Relies on the level name from Awake: with an empty name each per-level value below loads as 0.
void LevelStatsRecorder::Start() {
    _totalAttemptsForLevel = LoadLevelValue(keys::kLevelAttempts);
    _totalJumpsForLevel = LoadLevelValue(keys::kLevelJumps);
    _normalPercentage = static_cast<float>(LoadLevelValue(keys::kLevelBestProgress));
    _collectedStarsForLevel = LoadLevelValue(keys::kLevelCoins);
    _levelFinished = LoadLevelValue(keys::kLevelFinished);
    _totalJumps = LoadTotal(keys::kTotalJumps);
    _totalAttemtps = LoadTotal(keys::kTotalAttempts);
    _collectedStars = LoadTotal(keys::kTotalCoins);
    _completedLevels = LoadTotal(keys::kCompletedLevels);
    FetchCoinsScriptAndCallMethod();
}

void LevelStatsRecorder::Update() {
    RecordTempTime();
}

void LevelStatsRecorder::FetchCoinsScriptAndCallMethod() {
    const SpawnPoint* spawn = SpawnPoint::Instance();
    const engine::Transform* level = spawn ? spawn->LevelActivated() : nullptr;
    if (!level) return;
    for (const auto& child : level->gameObject().children()) {
        // Only the first tagged direct child is considered. If it lacks the list component the
        // search still ends, and the level is treated as having no coins.
        if (!child->CompareTag(tags::kCoinObject)) continue;
        _listOfCoinsInLevel = child->GetComponent<ListOfCoinsInLevel>();
        break;
    }
    // The list fills its coin slots in its own Awake; called before that, this would pass over
    // empty slots and restyle nothing.
    if (ListOfCoinsInLevel* coins = _listOfCoinsInLevel.get())
        coins->TryChangeCoinsBehavior();
    else
        engine::Log::Info("level \"{}\" has no coin list; it is played without coins", _levelName);
}

ListOfCoinsInLevel* LevelStatsRecorder::CoinList() const {
    return _listOfCoinsInLevel.get();
}

LevelStatsRecorder::TempLevelData LevelStatsRecorder::GetTempLevelData() const {
    return {_tempAttempts, _tempJumps, GetFormatedTimer()};
}

std::string LevelStatsRecorder::GetFormatedTimer() const {
    return FormatTimer(_tempTime);
}

std::string LevelStatsRecorder::FormatTimer(double seconds) {
    // Held where whole milliseconds fit (a NaN reads as 0): only minutes and seconds are shown.
    constexpr double kLongest = 1e12;
    // Negative times fail the comparison as well and read as 0. The upper bound keeps the product
    // below at 1e15, which fits a 64-bit integer.
    const double held = seconds > 0 ? std::min(seconds, kLongest) : 0.0;
    // Rounding comes before the split, so 59.9996 s becomes 60000 ms and shows as "01:00". A
    // longer run of 3725.4 s gives 3725 whole seconds, 62 minutes, and shows as "02:05".
    const auto milliseconds = static_cast<std::int64_t>(std::llround(held * 1000));
    const std::int64_t wholeSeconds = milliseconds / 1000;
    return fmt::format("{:02}:{:02}", (wholeSeconds / 60) % 60, wholeSeconds % 60);
}

void LevelStatsRecorder::RecordTempTime() {
    // Unscaled time keeps the clock running at real speed when game time is slowed or stopped.
    _tempTime += engine::Time::unscaledDeltaTime();
}

void LevelStatsRecorder::RecordTotalAttempts(std::int32_t attempts) {
    _totalAttemptsForLevel = SaturatingCounter::Add(_totalAttemptsForLevel, attempts);
    _totalAttemtps = SaturatingCounter::Add(_totalAttemtps, attempts);
    // The challenges are judged on the game-wide total, so attempts on different levels add up.
    if (ChallengesTracker* tracker = ChallengesTracker::Instance())
        tracker->CheckOnAttemptChallenges(_totalAttemtps);
    SaveLevelValue(keys::kLevelAttempts, _totalAttemptsForLevel);
    SaveTotal(keys::kTotalAttempts, _totalAttemtps);
}

// Only a game manager that reports a run without saving stops the count; with no manager the jumps
// are recorded.
void LevelStatsRecorder::RecordTotalJumps(std::int32_t jumps) {
    // The jumps of a run that saves nothing (practice, crashes off) are not counted.
    if (const GameManager* game = GameManager::Instance(); game && !game->SavesProgress()) return;
    _totalJumpsForLevel = SaturatingCounter::Add(_totalJumpsForLevel, jumps);
    _totalJumps = SaturatingCounter::Add(_totalJumps, jumps);
    if (ChallengesTracker* tracker = ChallengesTracker::Instance())
        tracker->CheckOnJumpChallenges(_totalJumps);
    SaveLevelValue(keys::kLevelJumps, _totalJumpsForLevel);
    SaveTotal(keys::kTotalJumps, _totalJumps);
}

// Does not compare with the stored best. SaveLevelProgress calls it only for a higher whole
// percentage; a call with a lower one would replace the best. The fraction is dropped, so 87.6 is
// saved as 87.
void LevelStatsRecorder::RecordProgressForNormalMode(float percentage) {
    _normalPercentage = ClampPercentage(percentage);
    SaveLevelValue(keys::kLevelBestProgress, static_cast<std::int32_t>(_normalPercentage));
}

void LevelStatsRecorder::CheckOnAllCrashChallenges(float percentage, bool gameWon) {
    // From here the field holds this attempt's percentage, which may be lower than the best that
    // Start loaded. The saved best is not touched.
    _normalPercentage = ClampPercentage(percentage);
    // A crash far into a level the player built proves nothing: its end may be a step away.
    if (gameWon || _ownLevel) return;
    if (ChallengesTracker* tracker = ChallengesTracker::Instance())
        tracker->CheckOnCrashChallenges(static_cast<std::int32_t>(_normalPercentage));
}

void LevelStatsRecorder::RecordCollectedStars(std::int32_t stars) {
    // Adds without checking for repeats, so callers must pass only newly collected coins: 1 stored
    // and 2 new ones make 3.
    _collectedStarsForLevel = SaturatingCounter::Add(_collectedStarsForLevel, stars);
    SaveLevelValue(keys::kLevelCoins, _collectedStarsForLevel);
    // The game-wide coins and completed levels feed challenges and unlocks: a level the player
    // built with three coins at its start must not buy them.
    if (_ownLevel) return;
    _collectedStars = SaturatingCounter::Add(_collectedStars, stars);
    SaveTotal(keys::kTotalCoins, _collectedStars);
}

void LevelStatsRecorder::RecordCompletedLevels() {
    // The flag is loaded from the save, so replaying a finished level in a later session stops
    // here too.
    if (_levelFinished != 0) return;
    _levelFinished = 1;
    // A player's own level skips the total but is still marked as finished below, under its own
    // key.
    if (!_ownLevel) {
        _completedLevels = SaturatingCounter::Add(_completedLevels, 1);
        if (ChallengesTracker* tracker = ChallengesTracker::Instance())
            tracker->CheckOnCompletedLevelsChallenges(_completedLevels);
        SaveTotal(keys::kCompletedLevels, _completedLevels);
    }
    SaveLevelValue(keys::kLevelFinished, _levelFinished);
}

// Leaves the saved totals alone, in memory and on disk.
void LevelStatsRecorder::ResetDefault() {
    _tempTime = 0;
    _tempAttempts = 0;
    _tempJumps = 0;
}

std::int32_t LevelStatsRecorder::LoadLevelValue(const LevelKey& key) const {
    if (_levelName.empty()) return 0;
    return SaveSystem::LoadValueOr(key.For(_levelName), 0);
}

void LevelStatsRecorder::SaveLevelValue(const LevelKey& key, std::int32_t value) const {
    // Only the write is dropped; the counter in memory has already changed.
    if (_levelName.empty()) return;
    SaveSystem::SaveValue(value, key.For(_levelName));
}

}  // namespace game
