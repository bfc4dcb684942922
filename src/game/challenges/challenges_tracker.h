#pragma once
// Turns the game's counters into challenge progress and decides completion. A completed challenge
// is handed to the completion banner. Lives for the whole run.
#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/singleton.h"
#include "game/save/challenges_data.h"
#include "game/save/levels.h"

namespace game {

class ChallengesTracker : public engine::Behaviour, public engine::Singleton<ChallengesTracker> {
public:
    // `challengesData` and `levels` are the shared definitions (GameData) and outlive the tracker.
    ChallengesTracker(ChallengesData& challengesData, const Levels& levels);

    // The level with this index in `levels.levelNames` has been completed.
    void CheckOnLevelChallenges(std::int32_t levelIndex);
    void CheckOnCoinsChallenges(std::int32_t totalCoinsCollected);
    void CheckOnJumpChallenges(std::int32_t totalJumps);
    void CheckOnAttemptChallenges(std::int32_t totalAttempts);
    void CheckOnCompletedLevelsChallenges(std::int32_t completedLevels);
    // An attempt ended without winning at `progress` percent (0..100).
    void CheckOnCrashChallenges(std::int32_t progress);

    void CheckChallengePercentage(std::int32_t challengeIndex, std::int32_t percentage);
    void CheckChallengePercentage(std::string_view challengeName, std::int32_t percentage);

    // Whether a challenge completed from now on goes to the banner (it does unless told).
    void SetAnnouncing(bool announce) { _announce = announce; }

    // Registers itself (or removes a later copy) and survives scene loads.
    void Awake() override;

private:
    // Reports every counter-bound challenge of one type, in table order.
    void ReportCounter(ChallengeType type, std::int32_t counter);

    ChallengesData* _challengesData;
    const Levels* _levels;
    bool _announce = true;
};

}  // namespace game
