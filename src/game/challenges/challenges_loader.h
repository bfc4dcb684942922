#pragma once
// Owns the challenge progress file "cll": creates it on first start, extends it when definitions
// were added, copies it into the definitions and writes single entries. Lives for the whole run.
// The file is read once, when the loader is created; its record stays in memory, so a change
// costs no read and a report that changes nothing writes nothing.
#include <cstdint>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"
#include "game/save/challenges_data.h"
#include "game/save/levels.h"
#include "game/save/player_data.h"

namespace game {

class ChallengesLoader : public engine::Behaviour, public engine::Singleton<ChallengesLoader> {
public:
    // `challengesData` and `levels` are the shared definitions (GameData) and outlive the loader.
    ChallengesLoader(ChallengesData& challengesData, const Levels& levels);

    static constexpr const char* kFileName = "cll";

    // Stores `percentage` for the challenge at `index` in the file and in the definitions.
    void SaveChallengeData(std::int32_t index, std::int32_t percentage);
    // Re-evaluates every counter-bound challenge and the crash challenge from the saved totals.
    void CheckOnAllChallenges();
    // After a damaged file was set aside: everything the saved counters still tell is restored
    // (CheckOnAllChallenges, and the challenge of every level saved as completed), without
    // announcing again what the player completed long ago.
    void RebuildFromCounters();
    // Creates the file, or appends entries for definitions added since it was written.
    void SaveOnFirstLoad();
    // Copies the file's percentages into the definitions.
    void FetchAndSetData();

    bool canCheckOnNewChallenges() const { return m_canCheckOnNewChallenges; }
    bool rebuildsFromCounters() const { return _rebuildFromCounters; }

    // Registers itself (or removes a later copy), survives scene loads, prepares the file.
    void Awake() override;
    // Re-evaluates everything when definitions were added since the file was written, rebuilds
    // a damaged file from the counters.
    void Start() override;

private:
    // The file's record; nothing when it is missing or damaged (a damaged file is set aside with a
    // log line, so it is never overwritten).
    std::optional<PlayerData> ReadFile();
    // Saves the record held in memory.
    void WriteFile();
    // One entry per definition, at 0 or at the progress held in memory.
    PlayerData DataFromDefinitions(bool withPercentages) const;

    ChallengesData* _challengesData;
    const Levels* _levels;
    bool m_canCheckOnNewChallenges = false;
    PlayerData _playerData;  // the file as this run knows it
    bool _toldUnsaved = false;
    bool _rebuildFromCounters = false;  // the file was damaged and set aside
};

}  // namespace game
