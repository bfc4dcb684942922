/*
 * Keeps challenge percentages in step between a keyed save file and the shared definitions. Awake
 * reads the file or creates a fresh record, adds entries for new challenges and copies the
 * percentages into the definitions. What it finds there sets the flags by which Start decides
 * whether the tracker must evaluate the saved counters again. Later progress comes in through
 * SaveChallengeData, which updates both the definitions and the record.
 */
#include "game/challenges/challenges_loader.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/challenges/challenges_tracker.h"
#include "game/save/deployment_settings.h"
#include "game/save/json_save_system.h"
#include "game/save/save_system.h"
#include "game/save/saved_keys.h"

namespace game {

namespace {

const std::string& FileKey() {
    return DeploymentSettings::Get().Key(KeyRole::ChallengeList);
}

}  // namespace

// Only the addresses are kept, so both objects must outlive the loader.
ChallengesLoader::ChallengesLoader(ChallengesData& challengesData, const Levels& levels)
    : _challengesData(&challengesData), _levels(&levels) {}

void ChallengesLoader::Awake() {
    // A second copy stops here, before it can read or write the file.
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
    SaveOnFirstLoad();
    FetchAndSetData();
}

// A rebuild already includes the check of all challenges, so at most one of the two runs.
void ChallengesLoader::Start() {
    if (_rebuildFromCounters)
        RebuildFromCounters();
    else if (m_canCheckOnNewChallenges)
        CheckOnAllChallenges();
}

// Returns nothing for a missing, unreadable or damaged file alike; only the damaged case asks for
// a rebuild, so a first run starts from zeros without one.
std::optional<PlayerData> ChallengesLoader::ReadFile() {
    if (!JsonSaveSystem::IsFileExists(kFileName)) return std::nullopt;
    std::optional<PlayerData> data = JsonSaveSystem::LoadData<PlayerData>(kFileName, FileKey());
    // A file that cannot be read at all has switched saving off; it stays as it is.
    if (data || !JsonSaveSystem::IsFileReadable(kFileName)) return data;
    // Damaged (or written under another key): keep it for the player, start a new one from what
    // the counters still tell.
    const auto aside = JsonSaveSystem::SetAside(kFileName);
    _rebuildFromCounters = true;
    engine::Log::Warning(
        "challenge progress file {} is unreadable; kept as {}, rebuilt from the "
        "saved counters",
        JsonSaveSystem::PathOf(kFileName).string(),
        aside ? aside->string() : std::string("(could not be moved)"));
    return std::nullopt;
}

// Each call still tries to save; only the warning is limited to the first failure.
void ChallengesLoader::WriteFile() {
    if (JsonSaveSystem::SaveData(_playerData, kFileName, FileKey()) || _toldUnsaved) return;
    _toldUnsaved = true;
    engine::Log::Warning("challenge progress is kept in memory only in this run");
}

PlayerData ChallengesLoader::DataFromDefinitions(bool withPercentages) const {
    PlayerData data;
    const auto& defs = _challengesData->challenges;
    for (std::size_t i = 0; i < defs.size(); ++i)
        data.challengeSaves.push_back(
            {static_cast<std::int32_t>(i), withPercentages ? defs[i].percentage : 0});
    return data;
}

void ChallengesLoader::SaveOnFirstLoad() {
    std::optional<PlayerData> data = ReadFile();
    if (!data) {
        _playerData = DataFromDefinitions(false);
        WriteFile();
        return;
    }
    _playerData = std::move(*data);
    const std::size_t m = _challengesData->challenges.size();
    auto& saves = _playerData.challengeSaves;
    // A file with more entries than there are definitions is kept whole; FetchAndSetData ignores
    // the surplus.
    if (saves.size() >= m) return;
    // With 10 saved entries and 12 definitions, entries 10 and 11 are added at 0, and Start then
    // checks them against counters saved before they existed.
    for (std::size_t i = saves.size(); i < m; ++i)
        saves.push_back({static_cast<std::int32_t>(i), 0});
    m_canCheckOnNewChallenges = true;
    WriteFile();
}

void ChallengesLoader::FetchAndSetData() {
    auto& defs = _challengesData->challenges;
    const auto& saves = _playerData.challengeSaves;
    const std::size_t common = std::min(defs.size(), saves.size());
    for (std::size_t i = 0; i < common; ++i) defs[i].percentage = saves[i].challengePercentage;
}

void ChallengesLoader::SaveChallengeData(std::int32_t index, std::int32_t percentage) {
    auto& defs = _challengesData->challenges;
    if (index < 0 || static_cast<std::size_t>(index) >= defs.size()) {
        engine::Log::Warning("no challenge with index {}; progress not saved", index);
        return;
    }
    defs[static_cast<std::size_t>(index)].percentage = percentage;
    // The record read at start is the file: an unchanged entry leaves its bytes as they are.
    auto& saves = _playerData.challengeSaves;
    bool changed = false;
    // Fills any gap up to the index: with 3 entries and index 5, entries 3, 4 and 5 are added.
    // This counts as a change even when the new percentage is 0.
    for (std::size_t i = saves.size(); i <= static_cast<std::size_t>(index); ++i) {
        saves.push_back({static_cast<std::int32_t>(i), 0});
        changed = true;
    }
    // Taken only after the loop, since push_back may move the entries. The comparison must come
    // before the assignment, or no difference would ever be seen.
    std::int32_t& saved = saves[static_cast<std::size_t>(index)].challengePercentage;
    changed = changed || saved != percentage;
    saved = percentage;
    if (changed) WriteFile();
}

void ChallengesLoader::RebuildFromCounters() {
    ChallengesTracker* tracker = ChallengesTracker::Instance();
    if (!tracker) {
        engine::Log::Warning("challenges not rebuilt: no challenge tracker");
        return;
    }
    // Switched off only once the tracker is known to exist, and back on after the last check, so
    // the early return cannot leave it off.
    tracker->SetAnnouncing(false);
    CheckOnAllChallenges();
    const auto& names = _levels->levelNames;
    // The tracker is given the level's position in the list, while the finished mark is looked up
    // by its name; a level without a mark counts as unfinished.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SaveSystem::LoadValueOr(keys::kLevelFinished.For(names[i]), 0) != 0)
            tracker->CheckOnLevelChallenges(static_cast<std::int32_t>(i));
    tracker->SetAnnouncing(true);
}

void ChallengesLoader::CheckOnAllChallenges() {
    ChallengesTracker* tracker = ChallengesTracker::Instance();
    if (!tracker) {
        engine::Log::Warning("challenges not re-evaluated: no challenge tracker");
        return;
    }
    // A counter that was never saved counts as 0.
    const std::int32_t tj = SaveSystem::LoadValueOr(keys::kTotalJumps, 0);
    const std::int32_t ta = SaveSystem::LoadValueOr(keys::kTotalAttempts, 0);
    const std::int32_t cs = SaveSystem::LoadValueOr(keys::kTotalCoins, 0);
    const std::int32_t cl = SaveSystem::LoadValueOr(keys::kCompletedLevels, 0);
    tracker->CheckOnAttemptChallenges(ta);
    tracker->CheckOnCoinsChallenges(cs);
    tracker->CheckOnCompletedLevelsChallenges(cl);
    tracker->CheckOnJumpChallenges(tj);
    for (const std::string& name : _levels->levelNames) {
        // Keeps a stored value within a percentage: 130 becomes 100 and -5 becomes 0. Each level's
        // best is checked separately, not summed.
        const std::int32_t best =
            std::clamp(SaveSystem::LoadValueOr(keys::kLevelBestProgress.For(name), 0), 0, 100);
        tracker->CheckOnCrashChallenges(best);
    }
}

}  // namespace game
