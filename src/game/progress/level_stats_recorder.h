#pragma once
// The level scene's keeper of play statistics: game-wide totals (level-stats key), totals of the
// level being played (stats key, keys prefixed with the level name) and the temporary counters of
// the end-of-attempt menus, which are never saved. Every change to a saved counter is written at
// once and the game-wide totals go to the challenge tracker as they grow.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "game/common/saturating_counter.h"
#include "game/save/levels.h"
#include "game/save/save_key.h"

namespace game {

class ListOfCoinsInLevel;

class LevelStatsRecorder : public engine::Behaviour, public engine::Singleton<LevelStatsRecorder> {
public:
    // What the end-of-attempt menus show.
    struct TempLevelData {
        std::int32_t attempts = 0;
        std::int32_t jumps = 0;
        std::string time;  // "mm:ss"
    };

    // `levels` is the shared level list (GameData) and outlives the recorder.
    explicit LevelStatsRecorder(const Levels& levels) : _levels(&levels) {}

    // Name of the loaded level: the prefix of every per-level key (empty when the selected level
    // has no name, and then nothing per level is saved).
    const std::string& LevelName() const { return _levelName; }
    // The level's name as the menus show it (a player's level keys its entries by its id).
    const std::string& ShownName() const { return _shownName; }
    std::int32_t TempAttempts() const { return _tempAttempts; }
    std::int32_t TempJumps() const { return _tempJumps; }
    double TempTime() const { return _tempTime; }
    // Coins collected over all levels.
    std::int32_t CollectedStars() const { return _collectedStars; }
    // The coin list of the loaded level, or nullptr when it has none.
    ListOfCoinsInLevel* CoinList() const;

    // (temporary attempts, temporary jumps, GetFormatedTimer()).
    TempLevelData GetTempLevelData() const;
    // The temporary time as "{0:00}:{1:00}": minutes (0..59, hours dropped) and whole seconds of
    // the time rounded to the millisecond.
    std::string GetFormatedTimer() const;
    static std::string FormatTimer(double seconds);

    void RecordTempAttempts(std::int32_t attempts) {
        _tempAttempts = SaturatingCounter::Add(_tempAttempts, attempts);
    }
    void RecordTempJumps(std::int32_t jumps) {
        _tempJumps = SaturatingCounter::Add(_tempJumps, jumps);
    }
    // Adds one real (unscaled) frame time to the temporary time.
    void RecordTempTime();
    void RecordTotalAttempts(std::int32_t attempts);
    void RecordTotalJumps(std::int32_t jumps);
    // Clamps to 0..100 and saves the whole part as the level's best normal-mode progress.
    void RecordProgressForNormalMode(float percentage);
    // Clamps to 0..100; an attempt that was not won feeds the crash challenges.
    void CheckOnAllCrashChallenges(float percentage, bool gameWon);
    void RecordCollectedStars(std::int32_t stars);
    // The first completion of the level counts once.
    void RecordCompletedLevels();
    // The temporary counters go back to 0 (the game-won menu opens).
    void ResetDefault();

    // Registers itself unless a live recorder is registered; names the level.
    void Awake() override;
    // Loads every saved counter, then applies the saved coin states to the level.
    void Start() override;
    // Runs the temporary timer.
    void Update() override;

private:
    // Finds the coin list among the instantiated level's direct children (tag "CoinObject") and
    // shows the coins collected in earlier wins in their collected look.
    void FetchCoinsScriptAndCallMethod();
    // This level's entry of `key` (0 when there is none).
    std::int32_t LoadLevelValue(const LevelKey& key) const;
    void SaveLevelValue(const LevelKey& key, std::int32_t value) const;

    const Levels* _levels;
    engine::Ref<ListOfCoinsInLevel> _listOfCoinsInLevel;
    std::string _levelName;
    std::string _shownName;
    // One of the player's levels: kept out of the game-wide coins and completed levels and of
    // the crash challenges.
    bool _ownLevel = false;

    std::int32_t _totalJumps = 0;
    std::int32_t _totalAttemtps = 0;
    std::int32_t _collectedStars = 0;
    std::int32_t _completedLevels = 0;

    std::int32_t _totalJumpsForLevel = 0;
    std::int32_t _totalAttemptsForLevel = 0;
    float _normalPercentage = 0;
    std::int32_t _collectedStarsForLevel = 0;
    std::int32_t _levelFinished = 0;

    std::int32_t _tempAttempts = 0;
    std::int32_t _tempJumps = 0;
    // Seconds; a double so an hour of play is still counted to the frame.
    double _tempTime = 0;
};

}  // namespace game
