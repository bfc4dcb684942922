/*
 * Turns running totals and finished levels into percentages and passes them to ChallengesLoader,
 * which stores them. Counter reports go through ReportCounter, level reports by name and crash
 * reports by a fixed index; each path ends in the index overload of CheckChallengePercentage. That
 * overload drops challenges already at 100, saves the rest and queues new completions for the
 * banner. Nothing is saved while no ChallengesLoader instance exists.
 */
#include "game/challenges/challenges_tracker.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/challenges/challenge_completed_manager.h"
#include "game/challenges/challenges_loader.h"
#include "game/save/fixed_challenges.h"

namespace game {

ChallengesTracker::ChallengesTracker(ChallengesData& challengesData, const Levels& levels)
    : _challengesData(&challengesData), _levels(&levels) {}

void ChallengesTracker::Awake() {
    // A later copy stops here, so only the registered instance is kept across scene loads.
    if (!RegisterOrDestroyCopy(*this)) return;
    gameObject().DontDestroyOnLoad();
}

void ChallengesTracker::ReportCounter(ChallengeType type, std::int32_t counter) {
    // The percentage is worked out from the whole total, not added to the last one, so reporting
    // the same total twice does no harm.
    for (const FixedChallenge& fixed : FixedChallenges::OfType(type))
        CheckChallengePercentage(fixed.index, FixedChallenges::Progress(counter, fixed.target));
}

void ChallengesTracker::CheckOnLevelChallenges(std::int32_t levelIndex) {
    const auto& names = _levels->levelNames;
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= names.size()) {
        engine::Log::Warning("no level with index {}; no level challenge checked", levelIndex);
        return;
    }
    // Level challenges are matched by name, so a challenge must carry exactly the level's name. A
    // level without one passes silently.
    CheckChallengePercentage(names[static_cast<std::size_t>(levelIndex)], 100);
}

void ChallengesTracker::CheckOnCoinsChallenges(std::int32_t totalCoinsCollected) {
    ReportCounter(ChallengeType::Coin, totalCoinsCollected);
}

void ChallengesTracker::CheckOnJumpChallenges(std::int32_t totalJumps) {
    ReportCounter(ChallengeType::Jump, totalJumps);
}

void ChallengesTracker::CheckOnAttemptChallenges(std::int32_t totalAttempts) {
    ReportCounter(ChallengeType::Attempts, totalAttempts);
}

void ChallengesTracker::CheckOnCompletedLevelsChallenges(std::int32_t completedLevels) {
    ReportCounter(ChallengeType::Completed, completedLevels);
}

void ChallengesTracker::CheckOnCrashChallenges(std::int32_t progress) {
    // Exactly 100 does not count. Progress from kCrashProgress to 99 completes the challenge in
    // one go, and less than that saves nothing.
    if (progress != 100 && progress >= FixedChallenges::kCrashProgress)
        CheckChallengePercentage(FixedChallenges::kCrashChallenge, 100);
}

void ChallengesTracker::CheckChallengePercentage(std::int32_t challengeIndex,
                                                 std::int32_t percentage) {
    auto& defs = _challengesData->challenges;
    if (challengeIndex < 0 || static_cast<std::size_t>(challengeIndex) >= defs.size()) {
        engine::Log::Warning("no challenge with index {}; report ignored", challengeIndex);
        return;
    }
    // A finished challenge is left alone: no second save, no second banner, and a lower total
    // cannot take it back.
    if (defs[static_cast<std::size_t>(challengeIndex)].percentage >= 100) return;
    ChallengesLoader* loader = ChallengesLoader::Instance();
    if (!loader) {
        engine::Log::Warning("challenge {} not saved: no challenge loader", challengeIndex);
        return;
    }
    if (percentage >= 100) {
        // Saved before the banner is asked, so with announcing off or no banner the completion
        // still counts. Values above 100 are stored as 100.
        loader->SaveChallengeData(challengeIndex, 100);
        if (ChallengeCompletedManager* banner = ChallengeCompletedManager::Instance();
            banner && _announce)
            banner->AddToList(challengeIndex);
        return;
    }
    // Unfinished progress overwrites the stored value even when it is lower; a negative one such
    // as -5 becomes 0.
    loader->SaveChallengeData(challengeIndex, std::max(percentage, 0));
}

void ChallengesTracker::CheckChallengePercentage(std::string_view challengeName,
                                                 std::int32_t percentage) {
    const auto& defs = _challengesData->challenges;
    // The position of the first match serves as the index, so of two challenges with one name only
    // the first is reached.
    auto it = std::find_if(defs.begin(), defs.end(),
                           [&](const Challenge& c) { return c.challengeName == challengeName; });
    if (it == defs.end()) return;
    CheckChallengePercentage(static_cast<std::int32_t>(it - defs.begin()), percentage);
}

}  // namespace game
